/*
 * Collects one finger's drags and hands them out once per update. Drag events add to m_pending;
 * update moves the sum to m_delta and emits it, so drags of 3 and 4 between two updates arrive as
 * 7.
 */
#include "engine/ui/touch_pad.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void TouchPad::onPointerDown(const PointerEventData& event) {
    // While touched, a second press is ignored and the first pointer id stays in charge.
    if (m_touched || !CanvasGroup::interactableAt(gameObject())) {
        return;
    }
    m_touched = true;
    m_pointerId = event.pointerId;
    m_pending = glm::vec2(0.0f);
    m_delta = glm::vec2(0.0f);
    onTouchStart.emit();
}

void TouchPad::onDrag(const PointerEventData& event) {
    if (m_touched && event.pointerId == m_pointerId) {
        // Canvas units keep the aim speed the same on screens of different pixel density.
        m_pending += RectTransform::require(gameObject()).screenVectorToLocal(event.delta) * m_sensitivity;
    }
}

void TouchPad::onPointerUp(const PointerEventData& event) {
    if (m_touched && event.pointerId == m_pointerId) {
        release();
    }
}

void TouchPad::update() {
    if (!m_touched) {
        return;
    }
    m_delta = m_pending;
    m_pending = glm::vec2(0.0f);
    onTouchMove.emit(m_delta);
}

void TouchPad::onDisable() {
    // Ends a touch cut short by disabling, so listeners still get onTouchUp after onTouchStart.
    if (m_touched) {
        release();
    }
}

void TouchPad::release() {
    m_touched = false;
    m_pending = glm::vec2(0.0f);
    m_delta = glm::vec2(0.0f);
    onTouchUp.emit();
}

}  // namespace engine::ui
