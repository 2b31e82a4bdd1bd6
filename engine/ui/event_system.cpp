/*
 * Turns queued pointer reports into handler calls. Reports collect in m_queue until frameStart
 * passes them in order to handle, which keeps one Pointer per pressed id and calls press, move or
 * release. The press searches upward from the object it hits and stores the press and drag targets
 * in the event data, so later moves and the release go to those objects even when the pointer has
 * left them. One selection is shared by all pointers.
 */
#include "engine/ui/event_system.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

namespace {

// The enabled components of one object that implement an interface.
template <class H>
std::vector<H*> handlersOn(GameObject& object) {
    std::vector<H*> out;
    for (const auto& c : object.components()) {
        if (auto* h = dynamic_cast<H*>(c.get()); h != nullptr && c->isActiveAndEnabled()) {
            out.push_back(h);
        }
    }
    return out;
}

// The first object from `from` upward with an enabled handler of the interface.
template <class H>
GameObject* handlerObject(GameObject* from) {
    for (GameObject* o = from; o != nullptr; o = o->parent()) {
        if (!handlersOn<H>(*o).empty()) {
            return o;
        }
    }
    return nullptr;
}

// Calls every enabled handler of the interface on the object; false when it has none.
template <class H, class Call>
bool send(GameObject* object, Call call) {
    if (object == nullptr) {
        return false;
    }
    // The list is complete before the first call, so a handler that an earlier one disables is
    // still called for this event.
    std::vector<H*> handlers = handlersOn<H>(*object);
    for (H* h : handlers) {
        call(*h);
    }
    return !handlers.empty();
}

// One handler that declines the threshold decides for the whole object.
bool usesDragThreshold(GameObject& object) {
    for (DragHandler* h : handlersOn<DragHandler>(object)) {
        if (!h->useDragThreshold()) {
            return false;
        }
    }
    return true;
}

}  // namespace

EventSystem& EventSystem::current() {
    return Engine::current().system<EventSystem>(kOrder);
}

void EventSystem::pointerDown(int pointerId, glm::vec2 screenPosition) {
    m_queue.push_back({InputKind::Down, pointerId, screenPosition});
}

void EventSystem::pointerMove(int pointerId, glm::vec2 screenPosition) {
    m_queue.push_back({InputKind::Move, pointerId, screenPosition});
}

void EventSystem::pointerUp(int pointerId, glm::vec2 screenPosition) {
    m_queue.push_back({InputKind::Up, pointerId, screenPosition});
}

void EventSystem::pointerCancel(int pointerId) {
    m_queue.push_back({InputKind::Cancel, pointerId, glm::vec2(0.0f)});
}

void EventSystem::frameStart() {
    // Handlers may report more input (an automation step); that waits for the next frame.
    std::vector<Input> queue = std::exchange(m_queue, {});
    for (const Input& input : queue) {
        handle(input);
    }
}

void EventSystem::handle(const Input& input) {
    auto it = m_pointers.find(input.pointerId);
    switch (input.kind) {
        case InputKind::Down:
            if (it != m_pointers.end()) {
                // A second press without a release: the first one is lost.
                release(it->second, it->second.data.position, true);
                m_pointers.erase(it);
            }
            {
                // No entry exists for this id by now, so this creates a fresh Pointer with nothing
                // left over from a lost press.
                Pointer& pointer = m_pointers[input.pointerId];
                pointer.data.pointerId = input.pointerId;
                press(pointer, input.position);
            }
            break;
        case InputKind::Move:
            // A move for an id that is not pressed finds no entry and is ignored.
            if (it != m_pointers.end()) {
                move(it->second, input.position);
            }
            break;
        case InputKind::Up:
        case InputKind::Cancel:
            if (it != m_pointers.end()) {
                bool cancelled = input.kind == InputKind::Cancel;
                // A cancel is queued with a zero position that means nothing, so the last known
                // one is used; release then sees no movement and runs no extra move.
                release(it->second, cancelled ? it->second.data.position : input.position, cancelled);
                // The entry stays until release returns, so handlers it calls still find this
                // pointer in pressedPointers().
                m_pointers.erase(input.pointerId);
            }
            break;
    }
}

std::vector<Graphic*> EventSystem::raycastAll(glm::vec2 screenPosition) const {
    std::vector<Graphic*> graphics = Canvas::graphicsInDrawOrder();
    std::vector<Graphic*> hits;
    // The list is in draw order, so walking it backward puts the top-most hit first, which
    // raycast() relies on.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = *it;
        if (g->raycastTarget() && CanvasGroup::blocksRaycastsAt(g->gameObject()) &&
            g->hitTest(screenPosition)) {
            hits.push_back(g);
        }
    }
    return hits;
}

GameObject* EventSystem::raycast(glm::vec2 screenPosition) const {
    std::vector<Graphic*> hits = raycastAll(screenPosition);
    return hits.empty() ? nullptr : &hits.front()->gameObject();
}

std::vector<PointerEventData> EventSystem::pressedPointers() const {
    std::vector<PointerEventData> out;
    for (const auto& [id, pointer] : m_pointers) {
        out.push_back(pointer.data);
    }
    return out;
}

bool EventSystem::isPointerOverUi(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    // Set at the press and not updated by moves, so dragging off the interface does not change the
    // answer.
    return it != m_pointers.end() && it->second.overUi;
}

void EventSystem::press(Pointer& pointer, glm::vec2 position) {
    PointerEventData& data = pointer.data;
    data.position = position;
    data.pressPosition = position;
    data.delta = glm::vec2(0.0f);
    GameObject* hit = raycast(position);
    data.pointerCurrentRaycast = hit;
    pointer.overUi = hit != nullptr;
    pointer.eligibleForClick = true;

    // Pressing anything but the selected control clears the selection; a control that can be
    // selected takes it in its own press handler.
    if (handlerObject<Selectable>(hit) != m_selected.get()) {
        m_selected = nullptr;
    }
    GameObject* pressObject = handlerObject<PointerDownHandler>(hit);
    // An object that handles clicks but not presses still has to be remembered, or release could
    // not match the click to it. The send below then finds no press handler and does nothing.
    if (pressObject == nullptr) {
        pressObject = handlerObject<PointerClickHandler>(hit);
    }
    data.pointerPress = pressObject;
    // Searched apart from the press target, so the two can be different objects; move() settles
    // which one keeps the pointer.
    data.pointerDrag = handlerObject<DragHandler>(hit);
    send<PointerDownHandler>(pressObject, [&](PointerDownHandler& h) { h.onPointerDown(data); });
}

void EventSystem::move(Pointer& pointer, glm::vec2 position) {
    PointerEventData& data = pointer.data;
    // Taken before the stored position is overwritten, so it is the step since the last report,
    // not since the press.
    data.delta = position - data.position;
    data.position = position;
    data.pointerCurrentRaycast = raycast(position);
    // Straight-line distance from the press point: with a threshold of 10, a move by (6, 8) has
    // length 10 and already counts.
    bool beyondThreshold = glm::length(position - data.pressPosition) >= m_dragThreshold;
    if (beyondThreshold) {
        // Not given back when the pointer returns to where it was pressed.
        pointer.eligibleForClick = false;
    }
    GameObject* dragObject = data.pointerDrag.get();
    if (dragObject == nullptr) {
        return;
    }
    // Dragging stays set until release, so a press begins at most one drag.
    if (!data.dragging && (beyondThreshold || !usesDragThreshold(*dragObject))) {
        data.dragging = true;
        send<BeginDragHandler>(dragObject, [&](BeginDragHandler& h) { h.onBeginDrag(data); });
        // A drag taken by another object (a scroll view around a button) ends the button's press.
        if (GameObject* pressObject = data.pointerPress.get();
            pressObject != nullptr && pressObject != dragObject) {
            send<PointerUpHandler>(pressObject, [&](PointerUpHandler& h) { h.onPointerUp(data); });
            data.pointerPress = nullptr;
            pointer.eligibleForClick = false;
        }
    }
    // The move that starts a drag also delivers its first onDrag, right after onBeginDrag.
    if (data.dragging) {
        send<DragHandler>(dragObject, [&](DragHandler& h) { h.onDrag(data); });
    }
}

void EventSystem::release(Pointer& pointer, glm::vec2 position, bool cancelled) {
    PointerEventData& data = pointer.data;
    // A release away from the last position is run as a move first, so the threshold and the drag
    // are brought up to date. With a threshold of 10, a press at (0, 0) released at (50, 0)
    // without a report between them is a drag, not a click.
    if (position != data.position) {
        move(pointer, position);
    }
    data.delta = glm::vec2(0.0f);
    GameObject* hit = raycast(position);
    data.pointerCurrentRaycast = hit;
    // Read after the move above, which clears it when a drag takes over the press.
    GameObject* pressObject = data.pointerPress.get();
    send<PointerUpHandler>(pressObject, [&](PointerUpHandler& h) { h.onPointerUp(data); });
    // The up event went out wherever the pointer is; the click also needs the release point to
    // lead to the same object.
    if (!cancelled && pressObject != nullptr && pointer.eligibleForClick &&
        handlerObject<PointerClickHandler>(hit) == pressObject) {
        send<PointerClickHandler>(pressObject, [&](PointerClickHandler& h) { h.onPointerClick(data); });
    }
    // Runs for a cancelled pointer too, so the drag object can finish what it began.
    if (data.dragging) {
        send<EndDragHandler>(data.pointerDrag.get(), [&](EndDragHandler& h) { h.onEndDrag(data); });
    }
    data.dragging = false;
}

}  // namespace engine::ui
