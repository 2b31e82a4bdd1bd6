#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

/// An area that turns a finger's movement into aim input. While touched it reports, once a frame, how
/// far the finger moved since the previous frame (in the pad's canvas units × `sensitivity`; zero when
/// the finger rests), and it reports the release. One finger at a time drives it; it ignores presses
/// under a canvas group that forbids interaction.
class TouchPad : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    ENGINE_CLONEABLE(TouchPad)

    UiSignal<> onTouchStart;
    /// Raised every frame while touched with that frame's movement.
    UiSignal<glm::vec2> onTouchMove;
    UiSignal<> onTouchUp;

    float sensitivity() const { return m_sensitivity; }
    void setSensitivity(float value) { m_sensitivity = value; }
    bool isTouched() const { return m_touched; }
    /// The movement reported this frame.
    glm::vec2 delta() const { return m_delta; }

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    bool useDragThreshold() const override { return false; }

protected:
    void update() override;
    void onDisable() override;

private:
    void release();

    float m_sensitivity = 1.0f;
    bool m_touched = false;
    int m_pointerId = 0;
    glm::vec2 m_pending{0.0f};
    glm::vec2 m_delta{0.0f};
};

}  // namespace engine::ui
