/*
 * Translates platform events into simulated pointers and key reports for the engine's interface,
 * so that most actions end up as a press on a widget. handle passes each event straight to the
 * finger, mouse, wheel or key path, and the mouse and key paths meet in pressAction and
 * releaseAction. Move actions only change a set of held names, which update later turns into one
 * drag of the stick, so a frame's events have to be handled before update runs.
 */
#include "hosts/desktop/input_mapper.h"

#include <cmath>

#include "engine/automation/input_feed.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/touch_pad.h"
#include "hosts/desktop/service_input.h"
#include "hosts/desktop/service_overlay.h"

namespace hosts::desktop {

using engine::GameObject;
using engine::automation::InputFeed;
using engine::ui::EventSystem;
using Kind = InputEvent::Kind;

namespace {

template <class T>
bool hasInParents(const GameObject* object) {
    // Null is accepted because a raycast may hit nothing; empty space then counts as having no
    // such control.
    return object != nullptr && object->getComponentInParent<T>() != nullptr;
}

const char* buttonName(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            return "Left";
        case MouseButton::Right:
            return "Right";
        case MouseButton::Middle:
            return "Middle";
        case MouseButton::None:
            break;
    }
    return "";
}

bool isMove(const std::string& action) {
    return action == "moveUp" || action == "moveDown" || action == "moveLeft" || action == "moveRight";
}

}  // namespace

InputMapper::InputMapper(DesktopSettings settings, ServiceOverlay* services)
    : m_settings(std::move(settings)), m_services(services) {}

bool InputMapper::takeFullscreenRequest() {
    bool requested = m_fullscreenRequest;
    m_fullscreenRequest = false;
    return requested;
}

GameObject* InputMapper::targetOf(engine::Engine& engine, const std::string& action) const {
    auto it = m_settings.targets.find(action);
    if (it == m_settings.targets.end()) {
        return nullptr;
    }
    // Names are tried in their listed order and inactive objects are passed over, so one action
    // can serve several screens.
    for (const std::string& name : it->second) {
        std::string_view path = name;
        if (path.starts_with('/')) {
            path.remove_prefix(1);
        }
        if (GameObject* found = engine.find(path); found != nullptr && found->activeInHierarchy()) {
            return found;
        }
    }
    return nullptr;
}

int InputMapper::pointerFor(const std::string& action) {
    // emplace leaves an existing entry alone, so an action keeps its id for good. A new one is
    // numbered by the map's size: with two actions known, the third gets 10002. Entries are never
    // removed, which keeps the ids distinct.
    auto [it, added] =
        m_actionPointers.emplace(action, kFirstActionPointer + static_cast<int>(m_actionPointers.size()));
    return it->second;
}

void InputMapper::handle(engine::Engine& engine, const InputEvent& event) {
    switch (event.kind) {
        case Kind::PointerDown:
        case Kind::PointerMove:
        case Kind::PointerUp:
        case Kind::PointerCancel:
            if (event.pointerId == InputEvent::kMousePointer) {
                mouseButton(engine, event);
            } else {
                pointer(engine, event);
            }
            break;
        case Kind::Wheel:
            // stepSlider does not look at the overlay itself, so the wheel is stopped here; the
            // zoom keys are stopped in pressAction.
            if (m_services == nullptr || !m_services->coversScreen()) {
                stepSlider(engine, event.wheel);
            }
            break;
        case Kind::KeyDown:
        case Kind::KeyUp:
            key(engine, event);
            break;
        case Kind::Resized:
        case Kind::Quit:
            break;
    }
}

void InputMapper::pointer(engine::Engine& engine, const InputEvent& event) {
    (void)engine;
    int id = event.pointerId;
    // Only the press is offered to the overlay. Once it is taken, the finger's id is remembered so
    // that its moves and release stay away from the interface, which never saw it go down.
    if (event.kind == Kind::PointerDown && m_services != nullptr &&
        ServiceInput::press(*m_services, event.position)) {
        m_swallowedFingers.insert(id);
        return;
    }
    if (m_swallowedFingers.count(id) != 0) {
        if (event.kind == Kind::PointerUp || event.kind == Kind::PointerCancel) {
            m_swallowedFingers.erase(id);
        }
        return;
    }
    switch (event.kind) {
        case Kind::PointerDown:
            InputFeed::pointerDown(id, event.position);
            break;
        case Kind::PointerMove:
            InputFeed::pointerMove(id, event.position);
            break;
        case Kind::PointerUp:
            InputFeed::pointerUp(id, event.position);
            break;
        default:
            InputFeed::pointerCancel(id);
            break;
    }
}

void InputMapper::mouseButton(engine::Engine& engine, const InputEvent& event) {
    EventSystem& events = EventSystem::current();
    const int id = InputEvent::kMousePointer;
    if (event.kind == Kind::PointerMove) {
        if (!m_mouse.down || m_mouse.swallowed) {
            return;
        }
        // raw follows the real cursor while fed is the position the interface is told. With a
        // sensitivity of 2, a 10 pixel move while aiming advances fed by 20 but raw by 10.
        glm::vec2 step = event.position - m_mouse.raw;
        m_mouse.raw = event.position;
        // Keeps the farthest distance from the press, so a drag that returns to its start is still
        // no click. It uses raw, which leaves the click test independent of the sensitivity.
        m_mouse.travelled = std::max(m_mouse.travelled, glm::distance(m_mouse.raw, m_mouse.pressed));
        if (m_mouse.aiming) {
            step *= m_settings.mouseSensitivity;
            if (m_settings.invertY) {
                step.y = -step.y;
            }
        }
        m_mouse.fed += step;
        InputFeed::pointerMove(id, m_mouse.fed);
        return;
    }
    if (event.button != MouseButton::Left) {
        // The other buttons are actions of their own, held like keys.
        auto it = m_settings.mouse.find(buttonName(event.button));
        if (it == m_settings.mouse.end() || (m_services != nullptr && m_services->coversScreen())) {
            return;
        }
        if (event.kind == Kind::PointerDown) {
            pressAction(engine, it->second);
        } else {
            releaseAction(it->second);
        }
        return;
    }
    if (event.kind == Kind::PointerDown) {
        // A fresh state clears the flags and the travelled distance of the previous press.
        m_mouse = Mouse{};
        m_mouse.down = true;
        m_mouse.pressed = m_mouse.raw = m_mouse.fed = event.position;
        if (m_services != nullptr && ServiceInput::press(*m_services, event.position)) {
            m_mouse.swallowed = true;
            return;
        }
        // What lies under the cursor at the press decides the whole drag, even if it later leaves
        // that control.
        GameObject* hit = events.raycast(event.position);
        m_mouse.aiming = hasInParents<engine::ui::TouchPad>(hit);
        m_mouse.mayClick = !hasInParents<engine::ui::Selectable>(hit) &&
                           !hasInParents<engine::ui::ScrollRect>(hit) &&
                           !hasInParents<engine::ui::Joystick>(hit);
        InputFeed::pointerDown(id, event.position);
        return;
    }
    if (!m_mouse.down) {
        return;
    }
    // A swallowed press ends here without a pointerUp, since no pointerDown was fed for it.
    bool swallowed = m_mouse.swallowed;
    bool click = m_mouse.mayClick && m_mouse.travelled <= events.dragThreshold();
    m_mouse.down = false;
    if (swallowed) {
        return;
    }
    if (event.kind == Kind::PointerCancel) {
        InputFeed::pointerCancel(id);
        return;
    }
    // Lifts at fed rather than at the event's position, so a scaled drag does not jump at its end.
    InputFeed::pointerUp(id, m_mouse.fed);
    if (auto it = m_settings.mouse.find("Left"); click && it != m_settings.mouse.end()) {
        pressAction(engine, it->second);
        releaseAction(it->second);
    }
}

void InputMapper::key(engine::Engine& engine, const InputEvent& event) {
    if (event.kind == Kind::KeyDown) {
        // Repeats are not reported as new key presses, though they may still step the zoom below.
        if (!event.repeat) {
            InputFeed::keyPress(event.key);
        }
        for (const std::string& action : m_settings.actionsOfKey(event.key)) {
            // Only the zoom steps repeat while a key is held; everything else is pressed once.
            if (!event.repeat || action == "zoomIn" || action == "zoomOut") {
                pressAction(engine, action);
            }
        }
        return;
    }
    InputFeed::keyRelease(event.key);
    for (const std::string& action : m_settings.actionsOfKey(event.key)) {
        releaseAction(action);
    }
}

void InputMapper::pressAction(engine::Engine& engine, const std::string& action) {
    // The order matters: full screen works even under an overlay, and back gets its chance to
    // close an ad before the covered screen blocks the remaining actions. If no ad was closed,
    // back goes on like an ordinary action.
    if (action == "fullscreen") {
        m_fullscreenRequest = true;
        return;
    }
    if (action == "back" && m_services != nullptr && ServiceInput::closeAd(*m_services)) {
        return;
    }
    if (m_services != nullptr && m_services->coversScreen()) {
        return;
    }
    if (action == "zoomIn" || action == "zoomOut") {
        stepSlider(engine, action == "zoomIn" ? 1.0f : -1.0f);
        return;
    }
    if (isMove(action)) {
        m_moveHeld.insert(action);
        return;
    }
    // Key and mouse bindings can name the same action; a second press must not put down a pointer
    // id that is already down.
    if (m_held.count(action) != 0) {
        return;
    }
    GameObject* target = targetOf(engine, action);
    if (target == nullptr) {
        return;
    }
    // The position is stored so that the release lands where the press did, even if the widget has
    // moved or gone inactive since.
    Held held{pointerFor(action), engine::ui::RectTransform::require(*target).screenPoint({0.5f, 0.5f})};
    InputFeed::pointerDown(held.pointerId, held.position);
    m_held[action] = held;
}

void InputMapper::releaseAction(const std::string& action) {
    if (isMove(action)) {
        m_moveHeld.erase(action);
        return;
    }
    // Finding nothing is normal: the press may have been blocked or had no target, and full screen
    // and zoom never hold a pointer.
    auto it = m_held.find(action);
    if (it == m_held.end()) {
        return;
    }
    InputFeed::pointerUp(it->second.pointerId, it->second.position);
    m_held.erase(it);
}

void InputMapper::stepSlider(engine::Engine& engine, float notches) {
    GameObject* target = targetOf(engine, "zoomSlider");
    auto* slider = target != nullptr ? target->getComponent<engine::ui::Slider>() : nullptr;
    if (slider == nullptr || !slider->isInteractable()) {
        return;
    }
    // One notch or key press is one whole step of the value, from the whole number below it: the zoom
    // reads the slider as a whole number, so a smaller step would often change nothing. A fine wheel's
    // fractions of a notch add up until they make a whole one.
    if ((m_wheelCarry < 0.0f) != (notches < 0.0f)) {
        m_wheelCarry = 0.0f;
    }
    m_wheelCarry += notches;
    // trunc rounds towards zero, treating both directions alike. Three turns of 0.4 add up to 1.2,
    // which gives one step and leaves 0.2 in the carry.
    const float steps = std::trunc(m_wheelCarry);
    if (steps == 0.0f) {
        return;
    }
    m_wheelCarry -= steps;
    // From 2.7, one step up sets 3 and one step down sets 1.
    InputFeed::setSlider(*target, std::floor(slider->value()) + steps);
}

void InputMapper::update(engine::Engine& engine) {
    glm::vec2 dir(0.0f);
    dir.x += m_moveHeld.count("moveRight") != 0 ? 1.0f : 0.0f;
    dir.x -= m_moveHeld.count("moveLeft") != 0 ? 1.0f : 0.0f;
    dir.y += m_moveHeld.count("moveUp") != 0 ? 1.0f : 0.0f;
    dir.y -= m_moveHeld.count("moveDown") != 0 ? 1.0f : 0.0f;
    // Opposite keys cancel to length 0, while other combinations give at least 1, so 0.5 separates
    // them clearly. The held names survive an overlay, so a key still down takes the stick again
    // afterwards.
    if (glm::length(dir) < 0.5f || (m_services != nullptr && m_services->coversScreen())) {
        if (m_stick) {
            InputFeed::pointerUp(m_stick->pointerId, m_stick->position);
            m_stick.reset();
        }
        return;
    }
    // The search for any joystick is used only when the "move" action has no active target.
    GameObject* object = targetOf(engine, "move");
    engine::ui::Joystick* stick = object != nullptr ? object->getComponent<engine::ui::Joystick>()
                                                    : engine.findObjectOfType<engine::ui::Joystick>();
    if (stick == nullptr) {
        return;
    }
    engine::ui::RectTransform& rect = engine::ui::RectTransform::require(stick->gameObject());
    glm::vec2 centre = rect.screenPoint({0.5f, 0.5f});
    // The stick's radius in pixels: its own units through its rectangle's scale.
    float radius =
        glm::length(rect.localToScreen({stick->effectiveRadius(), 0.0f}) - rect.localToScreen({0.0f, 0.0f}));
    if (!m_stick) {
        // The pointer goes down at the centre before it moves, so the stick sees a drag starting
        // from its middle.
        m_stick = Held{pointerFor("move"), centre};
        InputFeed::pointerDown(m_stick->pointerId, centre);
    }
    // Normalizing keeps diagonals on the rim: with a radius of 100, right and up together give
    // about (71, 71), not (100, 100).
    m_stick->position = centre + glm::normalize(dir) * radius;
    InputFeed::pointerMove(m_stick->pointerId, m_stick->position);
}

}  // namespace hosts::desktop
