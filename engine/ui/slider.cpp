/*
 * Keeps a value inside a range and mirrors it in the anchors of a fill and a handle. Presses and
 * drags become a 0..1 share of the track, which setNormalizedValue scales to the range and set
 * stores, draws and announces. Drawing runs the other way, from the stored value to a share and on
 * to anchors, and is repeated in each lateUpdate.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace engine::ui {

void Slider::setMinValue(float value) {
    m_minValue = m_wholeNumbers ? std::round(value) : value;
    set(m_value, true);
    // Needed even when set returns early, since the share can change while the value does not: 5
    // in 0..10 sits at 0.5, in -10..10 at 0.75.
    updateVisuals();
}

void Slider::setMaxValue(float value) {
    m_maxValue = m_wholeNumbers ? std::round(value) : value;
    set(m_value, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool value) {
    m_wholeNumbers = value;
    set(m_value, true);
    updateVisuals();
}

void Slider::setDirection(SliderDirection direction) {
    m_direction = direction;
    updateVisuals();
}

float Slider::clampValue(float value) const {
    // The limits may be given in reverse order, while std::clamp requires a low bound that is not
    // above the high one.
    float lo = std::min(m_minValue, m_maxValue);
    float hi = std::max(m_minValue, m_maxValue);
    float v = std::clamp(value, lo, hi);
    return m_wholeNumbers ? std::round(v) : v;
}

void Slider::set(float value, bool notify) {
    float v = clampValue(value);
    if (v == m_value) {
        return;
    }
    // Stored before the emit, so a listener that reads value() sees the new value and one that
    // sets it again stops at the check above.
    m_value = v;
    updateVisuals();
    if (notify) {
        onValueChanged.emit(m_value);
    }
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero below.
    if (m_maxValue == m_minValue) {
        return 0.0f;
    }
    // Reversed limits work too: with minimum 10 and maximum 0, value 7 gives (7 - 10) / (0 - 10) =
    // 0.3.
    return std::clamp((m_value - m_minValue) / (m_maxValue - m_minValue), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float normalized) {
    setValue(m_minValue + (m_maxValue - m_minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::setFillRect(RectTransform* rect) {
    m_fillRect = rect;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* rect) {
    m_handleRect = rect;
    updateVisuals();
}

int Slider::axis() const {
    return m_direction == SliderDirection::LeftToRight || m_direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
}

RectTransform& Slider::trackArea() const {
    for (const Ref<RectTransform>& part : {m_handleRect, m_fillRect}) {
        if (RectTransform* r = part.get()) {
            if (RectTransform* parent = r->parentRect()) {
                return *parent;
            }
        }
    }
    return RectTransform::require(gameObject());
}

void Slider::followPointer(glm::vec2 screenPosition) {
    RectTransform& area = trackArea();
    Rect r = area.rect();
    int a = axis();
    if (r.size[a] <= 0.0f) {
        return;
    }
    glm::vec2 local = area.screenToLocal(screenPosition) - m_gripOffset;
    // With r.min -100 and size 200 along the axis, a local 50 gives 150 / 200 = 0.75, or 0.25 when
    // reversed.
    float t = std::clamp((local[a] - r.min[a]) / r.size[a], 0.0f, 1.0f);
    setNormalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::onPointerDown(const PointerEventData& event) {
    Selectable::onPointerDown(event);
    if (!isInteractable()) {
        return;
    }
    m_gripOffset = glm::vec2(0.0f);
    RectTransform* handle = m_handleRect.get();
    if (handle != nullptr && handle->containsScreenPoint(event.position)) {
        RectTransform& area = trackArea();
        // The offset runs from the handle's middle to the pointer, in track units. A handle at 40
        // pressed at 46 stores 6, so a drag to 56 puts it at 50; the press itself leaves the value
        // alone.
        m_gripOffset =
            area.screenToLocal(event.position) - area.screenToLocal(handle->screenPoint({0.5f, 0.5f}));
        return;
    }
    followPointer(event.position);
}

void Slider::onDrag(const PointerEventData& event) {
    if (isInteractable()) {
        followPointer(event.position);
    }
}

void Slider::remapReferences(const CloneMap& map) {
    Selectable::remapReferences(map);
    m_fillRect = map.map(m_fillRect);
    m_handleRect = map.map(m_handleRect);
}

void Slider::onEnable() {
    updateVisuals();
}

void Slider::lateUpdate() {
    Selectable::lateUpdate();
    updateVisuals();
}

void Slider::updateVisuals() {
    float t = normalizedValue();
    int a = axis();
    if (RectTransform* fill = m_fillRect.get()) {
        glm::vec2 lo(0.0f);
        glm::vec2 hi(1.0f);
        if (reversed()) {
            // At t = 0.25 a reversed fill spans 0.75..1 and a normal one 0..0.25.
            lo[a] = 1.0f - t;
        } else {
            hi[a] = t;
        }
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = m_handleRect.get()) {
        glm::vec2 lo(0.0f);
        glm::vec2 hi(1.0f);
        // Equal anchors pin the handle to one point along the axis; across it they stay at 0..1.
        lo[a] = hi[a] = reversed() ? 1.0f - t : t;
        handle->setAnchors(lo, hi);
    }
}

}  // namespace engine::ui
