#pragma once

#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"

namespace engine::ui {

class Graphic;

/// Routes pointers to the interface and keeps the selected object.
///
/// Hosts and the automation driver report pointers (id, screen position, down/move/up); the reports are
/// queued and handled at the start of the next frame, so handlers run inside the frame where destroying
/// objects and loading scenes are safely deferred. A press goes to the top-most raycast target under the
/// pointer (canvases in sorting order, later siblings on top; graphics under a canvas group that does not
/// block raycasts are skipped, a transparent group that blocks still catches the pointer). Each event goes
/// to the first object from that target upward with a handler for it. A click is a press and a release on
/// the same handler without moving further than the drag threshold; a drag starts once the pointer moves
/// that far (at once for handlers that do not use the threshold) and takes the press from a different
/// press handler.
class EventSystem : public EngineSystem {
public:
    /// Runs before the other systems of a frame.
    static constexpr int kOrder = -1000;
    /// The engine's event system, created on first use.
    static EventSystem& current();

    void pointerDown(int pointerId, glm::vec2 screenPosition);
    void pointerMove(int pointerId, glm::vec2 screenPosition);
    void pointerUp(int pointerId, glm::vec2 screenPosition);
    /// The pointer went away without a release (a lost touch): no click follows.
    void pointerCancel(int pointerId);

    /// Pixels a press may move and still click (and a drag must move to start).
    float dragThreshold() const { return m_dragThreshold; }
    void setDragThreshold(float pixels) { m_dragThreshold = pixels; }

    GameObject* currentSelectedGameObject() const { return m_selected.get(); }
    void setSelectedGameObject(GameObject* object) { m_selected = object; }

    /// Raycast targets under a screen point, the top-most first.
    std::vector<Graphic*> raycastAll(glm::vec2 screenPosition) const;
    /// The object of the top-most raycast target under a screen point, nullptr over nothing.
    GameObject* raycast(glm::vec2 screenPosition) const;

    /// The pointers currently pressed.
    std::vector<PointerEventData> pressedPointers() const;
    /// Whether the pressed pointer with this id went down over the interface.
    bool isPointerOverUi(int pointerId) const;

    void frameStart() override;

private:
    enum class InputKind { Down, Move, Up, Cancel };
    struct Input {
        InputKind kind;
        int pointerId;
        glm::vec2 position;
    };
    struct Pointer {
        PointerEventData data;
        bool eligibleForClick = false;
        bool overUi = false;
    };

    void handle(const Input& input);
    void press(Pointer& pointer, glm::vec2 position);
    void move(Pointer& pointer, glm::vec2 position);
    void release(Pointer& pointer, glm::vec2 position, bool cancelled);

    std::vector<Input> m_queue;
    std::map<int, Pointer> m_pointers;
    Ref<GameObject> m_selected;
    float m_dragThreshold = 10.0f;
};

}  // namespace engine::ui
