#pragma once

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

/// Which way a slider's value grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum, set by dragging a handle along a track. The fill rectangle
/// is anchored to cover the track up to the value and the handle is anchored at the value; both are
/// children of their track areas. Pressing the track jumps the value there; pressing the handle keeps
/// the grip point under the finger.
class Slider : public Selectable, public DragHandler {
public:
    ENGINE_CLONEABLE(Slider)

    /// Raised once with the new value on every change of the value.
    UiSignal<float> onValueChanged;

    float minValue() const { return m_minValue; }
    /// Changing the range keeps the value inside it (and tells the listeners when that moves it).
    void setMinValue(float value);
    float maxValue() const { return m_maxValue; }
    void setMaxValue(float value);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void setWholeNumbers(bool value);
    SliderDirection direction() const { return m_direction; }
    void setDirection(SliderDirection direction);

    float value() const { return m_value; }
    /// Clamps to the range (and rounds with whole numbers); listeners hear of a change only.
    void setValue(float value) { set(value, true); }
    void setValueWithoutNotify(float value) { set(value, false); }
    /// The value as 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float normalized);

    RectTransform* fillRect() const { return m_fillRect.get(); }
    void setFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return m_handleRect.get(); }
    void setHandleRect(RectTransform* rect);

    void onPointerDown(const PointerEventData& event) override;
    void onDrag(const PointerEventData& event) override;
    bool useDragThreshold() const override { return false; }
    void remapReferences(const CloneMap& map) override;

protected:
    void onEnable() override;
    void lateUpdate() override;

private:
    void set(float value, bool notify);
    float clampValue(float value) const;
    /// The rectangle the pointer is measured against: the handle's parent, else the fill's, else own.
    RectTransform& trackArea() const;
    int axis() const;
    bool reversed() const;
    void followPointer(glm::vec2 screenPosition);
    void updateVisuals();

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    float m_value = 0.0f;
    bool m_wholeNumbers = false;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    glm::vec2 m_gripOffset{0.0f};
};

}  // namespace engine::ui
