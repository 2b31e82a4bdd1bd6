/*
 * Turns the press, drags and release of one pointer into a knob position and an axis. A press
 * stores the pointer id, drags with that id go through follow, and update emits the latest axis
 * until a release or disabling ends the touch.
 */
#include "engine/ui/joystick.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

void Joystick::setDeadZone(float share) {
    // The cap at 0.99 keeps the divisor 1 - m_deadZone in follow above zero.
    m_deadZone = std::clamp(share, 0.0f, 0.99f);
}

float Joystick::effectiveRadius() const {
    if (m_radius > 0.0f) {
        return m_radius;
    }
    glm::vec2 size = RectTransform::require(gameObject()).rect().size;
    return std::max(0.0f, std::min(size.x, size.y) * 0.5f);
}

void Joystick::onPointerDown(const PointerEventData& event) {
    if (m_touched || !CanvasGroup::interactableAt(gameObject())) {
        return;
    }
    m_touched = true;
    m_pointerId = event.pointerId;
    follow(event.position);
}

void Joystick::onDrag(const PointerEventData& event) {
    if (m_touched && event.pointerId == m_pointerId) {
        follow(event.position);
    }
}

void Joystick::onPointerUp(const PointerEventData& event) {
    if (m_touched && event.pointerId == m_pointerId) {
        release();
    }
}

void Joystick::follow(glm::vec2 screenPosition) {
    RectTransform& stick = RectTransform::require(gameObject());
    float radius = effectiveRadius();
    if (radius <= 0.0f) {
        return;
    }
    glm::vec2 offset = stick.screenToLocal(screenPosition) - stick.rect().center();
    float length = glm::length(offset);
    if (length > radius) {
        offset *= radius / length;
        length = radius;
    }
    placeKnob(offset);
    float share = length / radius;
    if (share <= m_deadZone) {
        m_axis = glm::vec2(0.0f);
        return;
    }
    // With a radius of 50, an offset of 30 and a dead zone of 0.1, the share is 0.6 and stretches
    // to 0.5 / 0.9, about 0.56.
    float stretched = (share - m_deadZone) / (1.0f - m_deadZone);
    // The share is above a dead zone of at least zero here, so length is not zero and the division
    // is defined.
    m_axis = glm::clamp(offset / length * stretched, glm::vec2(-1.0f), glm::vec2(1.0f));
}

void Joystick::placeKnob(glm::vec2 offset) {
    if (RectTransform* knob = m_knob.get()) {
        knob->setLocalPosition(RectTransform::require(gameObject()).rect().center() + offset);
    }
}

void Joystick::update() {
    if (m_touched) {
        onMove.emit(m_axis);
    }
}

void Joystick::onDisable() {
    if (m_touched) {
        release();
    }
}

void Joystick::release() {
    m_touched = false;
    m_axis = glm::vec2(0.0f);
    placeKnob(glm::vec2(0.0f));
    onMoveEnd.emit();
}

}  // namespace engine::ui
