/*
 * Moves a content rectangle behind a viewport by dragging, coasting and springing back. Positions
 * and speeds are kept in the viewport's local units: contentBounds converts the content into them
 * and moveContent converts a movement back out. onDrag places the content from where the drag
 * began, while lateUpdate measures its speed during the drag and uses that speed after release.
 * Both rely on outOfBoundsOffset for the way back to the edge, and finish with notifyIfMoved,
 * which emits only when the normalized position differs from the last one reported.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine::ui {

namespace {

// How far dragged content shows past an edge for an overstretch: it gives less the further it is pulled
// and never reaches a whole view size.
float rubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // An overstretch of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5. The sign is
    // taken off for the formula and put back below.
    float stretched = (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize;
    return overStretch < 0.0f ? -stretched : stretched;
}

}  // namespace

RectTransform& ScrollRect::viewport() const {
    if (RectTransform* v = m_viewport.get()) {
        return *v;
    }
    return RectTransform::require(gameObject());
}

Rect ScrollRect::contentBounds() const {
    RectTransform* content = m_content.get();
    if (content == nullptr) {
        return {};
    }
    RectTransform& view = viewport();
    auto corners = content->screenCorners();
    glm::vec2 lo = view.screenToLocal(corners[0]);
    glm::vec2 hi = lo;
    // All four corners are needed: if the content is rotated relative to the view, any of them can
    // be the outermost.
    for (glm::vec2 c : corners) {
        glm::vec2 p = view.screenToLocal(c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
}

void ScrollRect::moveContent(glm::vec2 viewportDelta) {
    RectTransform* content = m_content.get();
    if (content == nullptr || viewportDelta == glm::vec2(0.0f)) {
        return;
    }
    // The zero third component leaves out the matrix's translation, since this is a movement and
    // not a point.
    glm::vec2 screenDelta = glm::vec2(viewport().localToScreenMatrix() * glm::vec3(viewportDelta, 0.0f));
    RectTransform* parent = content->parentRect();
    glm::vec2 parentDelta = parent != nullptr ? parent->screenVectorToLocal(screenDelta) : screenDelta;
    content->setAnchoredPosition(content->anchoredPosition() + parentDelta);
}

float ScrollRect::normalizedOnAxis(int axis) const {
    if (m_content.get() == nullptr) {
        return 0.0f;
    }
    Rect view = viewport().rect();
    Rect bounds = contentBounds();
    float hidden = bounds.size[axis] - view.size[axis];
    // When the content fits there is no range to divide by, so the result is just 0 or 1,
    // depending on whether its low edge lies below the view's.
    if (hidden <= 0.0f) {
        return view.min[axis] > bounds.min[axis] ? 1.0f : 0.0f;
    }
    // With a view from 0 to 100 and content from -50 to 250, 200 units are hidden and the result
    // is 50 / 200 = 0.25.
    return (view.min[axis] - bounds.min[axis]) / hidden;
}

void ScrollRect::setNormalizedOnAxis(int axis, float value) {
    if (m_content.get() == nullptr) {
        return;
    }
    Rect view = viewport().rect();
    Rect bounds = contentBounds();
    float hidden = bounds.size[axis] - view.size[axis];
    if (hidden <= 0.0f) {
        return;
    }
    glm::vec2 delta(0.0f);
    // The inverse of normalizedOnAxis: for value 0.25, 200 hidden units and both low edges at 0,
    // the content moves by -50. The value is not clamped, so one outside 0 to 1 puts the content
    // past an edge.
    delta[axis] = view.min[axis] - value * hidden - bounds.min[axis];
    moveContent(delta);
    m_velocity[axis] = 0.0f;
    // Without this, a jump made during a drag would be measured as drag speed in the next
    // lateUpdate.
    m_previousContentMin = contentBounds().min;
    notifyIfMoved();
}

// Each axis is set and notified separately, so a change on both can raise onValueChanged twice,
// the first time with the old y.
void ScrollRect::setNormalizedPosition(glm::vec2 position) {
    setNormalizedOnAxis(0, position.x);
    setNormalizedOnAxis(1, position.y);
}

glm::vec2 ScrollRect::outOfBoundsOffset() const {
    glm::vec2 offset(0.0f);
    RectTransform* content = m_content.get();
    if (content == nullptr || m_movementType == MovementType::Unrestricted) {
        return offset;
    }
    Rect view = viewport().rect();
    Rect bounds = contentBounds();
    for (int a = 0; a < 2; ++a) {
        if (!axisEnabled(a)) {
            continue;
        }
        // Content smaller than the view is held as if it filled the view, placed by its pivot.
        if (bounds.size[a] < view.size[a]) {
            // For content of 60 in a view of 100 with pivot 0.5, the low edge is lowered by 20 and
            // the size becomes 100, so the content rests centred.
            float excess = view.size[a] - bounds.size[a];
            bounds.min[a] -= excess * content->pivot()[a];
            bounds.size[a] = view.size[a];
        }
        // Rounding in the frame conversions must not count as being past an edge.
        constexpr float kTolerance = 0.001f;
        // The bounds are now at least as large as the view, so at most one of the two edges can
        // show a gap.
        if (bounds.min[a] > view.min[a] + kTolerance) {
            offset[a] = view.min[a] - bounds.min[a];
        } else if (bounds.max()[a] < view.max()[a] - kTolerance) {
            offset[a] = view.max()[a] - bounds.max()[a];
        }
    }
    return offset;
}

void ScrollRect::onBeginDrag(const PointerEventData& event) {
    if (!isActiveAndEnabled() || m_content.get() == nullptr) {
        return;
    }
    m_dragging = true;
    m_dragPointer = event.pointerId;
    m_velocity = glm::vec2(0.0f);
    // Measured from the press, so the content stays under the finger once the drag threshold is passed.
    m_pointerStart = viewport().screenToLocal(event.pressPosition);
    m_contentStart = contentBounds().min;
}

void ScrollRect::onDrag(const PointerEventData& event) {
    if (!m_dragging || event.pointerId != m_dragPointer || m_content.get() == nullptr) {
        return;
    }
    glm::vec2 pointer = viewport().screenToLocal(event.position);
    glm::vec2 current = contentBounds().min;
    // The target comes from the start of the drag, not from the last event. The elastic resistance
    // is therefore applied once to the full pull and does not build up from event to event.
    glm::vec2 target = m_contentStart + (pointer - m_pointerStart);
    for (int a = 0; a < 2; ++a) {
        if (!axisEnabled(a)) {
            target[a] = current[a];
        }
    }
    moveContent(target - current);
    glm::vec2 offset = outOfBoundsOffset();
    if (m_movementType == MovementType::Clamped) {
        moveContent(offset);
    } else if (m_movementType == MovementType::Elastic) {
        Rect view = viewport().rect();
        glm::vec2 correction(0.0f);
        for (int a = 0; a < 2; ++a) {
            if (offset[a] != 0.0f) {
                // The content now sits at the full pull, and this takes back what the rubber band
                // does not allow: for an offset of -100 in a view of 100 it is -100 + 35.5 =
                // -64.5, leaving 35.5 showing.
                correction[a] = offset[a] - rubberDelta(offset[a], view.size[a]);
            }
        }
        moveContent(correction);
    }
    notifyIfMoved();
}

// The velocity is kept, and lateUpdate coasts on it from here. Other pointers can't end the drag.
void ScrollRect::onEndDrag(const PointerEventData& event) {
    if (event.pointerId == m_dragPointer) {
        m_dragging = false;
    }
}

void ScrollRect::remapReferences(const CloneMap& map) {
    m_content = map.map(m_content);
    m_viewport = map.map(m_viewport);
}

void ScrollRect::setContent(RectTransform* content) {
    m_content = content;
    // Where the content starts is no move to report.
    m_lastNotified = normalizedPosition();
    m_previousContentMin = contentBounds().min;
}

// Takes the present place as the baseline, so the next lateUpdate does not report or measure
// movement from before enabling.
void ScrollRect::onEnable() {
    m_lastNotified = normalizedPosition();
    m_previousContentMin = contentBounds().min;
}

void ScrollRect::onDisable() {
    m_dragging = false;
    m_velocity = glm::vec2(0.0f);
}

void ScrollRect::lateUpdate() {
    if (m_content.get() == nullptr) {
        return;
    }
    float dt = Time::unscaledDeltaTime();
    glm::vec2 offset = outOfBoundsOffset();
    if (!m_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || m_velocity != glm::vec2(0.0f))) {
        glm::vec2 delta(0.0f);
        for (int a = 0; a < 2; ++a) {
            if (!axisEnabled(a)) {
                m_velocity[a] = 0.0f;
                continue;
            }
            // Tested before inertia, so the content springs back even with inertia off.
            if (m_movementType == MovementType::Elastic && offset[a] != 0.0f) {
                // A critically damped spring toward the edge, so the content settles without bouncing.
                float omega = 2.0f / std::max(m_elasticity, 0.0001f);
                float x = omega * dt;
                // Approximates exp(-x) with a denominator that grows with x, so a long frame gives
                // a small factor and not an overshoot.
                float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
                float change = -offset[a];
                float temp = (m_velocity[a] + omega * change) * dt;
                m_velocity[a] = (m_velocity[a] - omega * temp) * decay;
                float remaining = (change + temp) * decay;
                // The spring only approaches the edge, so the last hundredth of a unit is snapped
                // to bring it to rest.
                if (std::abs(remaining) < 0.01f) {
                    remaining = 0.0f;
                    m_velocity[a] = 0.0f;
                }
                // New distance from the edge minus the old one. With elasticity 0.1, dt 0.01,
                // offset -20 and no speed, omega is 20, decay about 0.819 and remaining about
                // 19.66, so the content moves by about -0.34.
                delta[a] = remaining - change;
            } else if (m_inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135, a
                // speed of 100 falls to 13.5 after one second however it is divided.
                m_velocity[a] *= std::pow(m_decelerationRate, dt);
                if (std::abs(m_velocity[a]) < 1.0f) {
                    m_velocity[a] = 0.0f;
                }
                delta[a] = m_velocity[a] * dt;
            } else {
                m_velocity[a] = 0.0f;
            }
        }
        moveContent(delta);
        if (m_movementType == MovementType::Clamped) {
            // Checked again after the move, because coasting may have just crossed an edge; that
            // axis stops and the content is put back.
            glm::vec2 clamp = outOfBoundsOffset();
            for (int a = 0; a < 2; ++a) {
                if (clamp[a] != 0.0f) {
                    m_velocity[a] = 0.0f;
                }
            }
            moveContent(clamp);
        }
    }
    glm::vec2 now = contentBounds().min;
    if (m_dragging && m_inertia && dt > 0.0f) {
        glm::vec2 measured = (now - m_previousContentMin) / dt;
        // Blends in the new speed by dt * 10, which is 20% at dt 0.02, to smooth uneven pointer
        // input. The cap at 1 keeps frames longer than 0.1 s from overshooting the measurement.
        m_velocity = glm::mix(m_velocity, measured, std::min(dt * 10.0f, 1.0f));
    }
    m_previousContentMin = now;
    notifyIfMoved();
}

void ScrollRect::notifyIfMoved() {
    glm::vec2 position = normalizedPosition();
    if (position != m_lastNotified) {
        // Stored before emitting, so a listener that leads back here with the content unmoved does
        // not raise the signal again.
        m_lastNotified = position;
        onValueChanged.emit(position);
    }
}

}  // namespace engine::ui
