#pragma once

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine::ui {

/// One pointer (a finger or the mouse) as the event system hands it to handlers. Positions are screen
/// pixels, origin lower-left, y up.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    /// Movement since the previous event of this pointer.
    glm::vec2 delta{0.0f};
    glm::vec2 pressPosition{0.0f};
    bool dragging = false;
    /// The object that took the press, the one being dragged, and the top-most object under the pointer.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    Ref<GameObject> pointerCurrentRaycast;
};

// A component receives pointer events by also deriving from these. The event system delivers each
// event to the first object, from the object under the pointer upward, that has an enabled component
// implementing the matching interface.

/// Gets the press of a pointer.
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& event) = 0;
};

/// Gets the release of a pointer it took the press of, wherever the release happens.
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& event) = 0;
};

/// Gets a click: press and release on it without moving further than the drag threshold.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& event) = 0;
};

/// Gets the start of a drag.
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& event) = 0;
};

/// Gets every movement of a pointer dragging it.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(const PointerEventData& event) = 0;
    /// Sliders and touch controls follow the finger at once; scroll views wait for the drag threshold so
    /// the buttons in them can still be tapped.
    virtual bool useDragThreshold() const { return true; }
};

/// Gets the end of a drag.
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& event) = 0;
};

}  // namespace engine::ui
