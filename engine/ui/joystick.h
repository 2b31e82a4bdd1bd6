#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

/// A move stick. The knob (a child of the stick) follows the finger within `radius` of the stick's centre;
/// the axis is the knob's offset over the radius, each component -1..1. Offsets inside the dead zone (a
/// share of the radius) read as zero and the rest of the range is stretched to start from zero. While
/// touched it reports the axis every frame; on release the knob returns to the centre and onMoveEnd is
/// raised. One finger at a time drives it; it ignores presses under a canvas group that forbids
/// interaction.
class Joystick : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    ENGINE_CLONEABLE(Joystick)

    /// Raised every frame while touched with the axis.
    UiSignal<glm::vec2> onMove;
    UiSignal<> onMoveEnd;

    RectTransform* knob() const { return m_knob.get(); }
    void setKnob(RectTransform* knob) { m_knob = knob; }
    /// How far the knob may move, in the stick's units; 0 uses half the stick's smaller side.
    float radius() const { return m_radius; }
    void setRadius(float radius) { m_radius = radius; }
    float effectiveRadius() const;
    /// 0..1 share of the radius that reads as no input.
    float deadZone() const { return m_deadZone; }
    void setDeadZone(float share);

    glm::vec2 axis() const { return m_axis; }
    bool isTouched() const { return m_touched; }

    void onPointerDown(const PointerEventData& event) override;
    void onPointerUp(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    bool useDragThreshold() const override { return false; }
    void remapReferences(const CloneMap& map) override { m_knob = map.map(m_knob); }

protected:
    void update() override;
    void onDisable() override;

private:
    void follow(glm::vec2 screenPosition);
    void placeKnob(glm::vec2 offset);
    void release();

    Ref<RectTransform> m_knob;
    float m_radius = 0.0f;
    float m_deadZone = 0.1f;
    glm::vec2 m_axis{0.0f};
    bool m_touched = false;
    int m_pointerId = 0;
};

}  // namespace engine::ui
