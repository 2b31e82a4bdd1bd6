/*
 * Runs the clock and blend weight of one clip. Each advance moves a running fade first and the
 * time second, and reports whether either of them stopped the state. The stored time is left
 * unwrapped; sampleTime folds it into the clip only when it is read.
 */
#include "engine/anim/animation_state.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

AnimationState::AnimationState(std::shared_ptr<const AnimationClip> clip)
    : m_clip(std::move(clip)), m_wrapMode(m_clip->wrapMode) {}

float AnimationState::normalizedTime() const {
    return m_clip->length > 0.0f ? m_time / m_clip->length : 0.0f;
}

void AnimationState::setWeight(float weight) {
    m_weight = std::clamp(weight, 0.0f, 1.0f);
    m_fading = false;
}

float AnimationState::sampleTime() const {
    const float length = m_clip->length;
    if (length <= 0.0f) {
        return 0.0f;
    }
    switch (m_wrapMode) {
        case WrapMode::Loop: {
            // fmod keeps the sign of the time, so backward play needs the shift: with length 2,
            // time -0.5 becomes 1.5.
            float t = std::fmod(m_time, length);
            return t < 0.0f ? t + length : t;
        }
        case WrapMode::PingPong: {
            // One period is there and back: with length 2, time 3 lies on the way back and samples
            // 4 - 3 = 1.
            float t = std::fmod(std::fabs(m_time), 2.0f * length);
            return t <= length ? t : 2.0f * length - t;
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            break;
    }
    return std::clamp(m_time, 0.0f, length);
}

void AnimationState::fadeTo(float target, float seconds, bool stopAtZero) {
    target = std::clamp(target, 0.0f, 1.0f);
    m_stopAtZero = stopAtZero;
    if (seconds <= 0.0f || m_weight == target) {
        m_weight = target;
        m_fading = false;
        // A state already at weight 0 also comes through here, so it stops now and does not wait
        // for the next advance.
        if (stopAtZero && target == 0.0f) {
            stopAndRewind();
        }
        return;
    }
    m_fading = true;
    m_fadeTarget = target;
    // The rate covers the remaining distance: from 0.25 to 1 in 0.5 seconds is 1.5 per second.
    m_fadeRate = std::fabs(target - m_weight) / seconds;
}

void AnimationState::stopAndRewind() {
    m_enabled = false;
    m_time = 0.0f;
    m_weight = 0.0f;
    m_fading = false;
}

AnimationState::Step AnimationState::advance(float dt) {
    if (m_fading) {
        // The slack absorbs float error, so a fade always lands within the frame its time runs out.
        float step = m_fadeRate * dt;
        if (std::fabs(m_fadeTarget - m_weight) <= step + 1e-5f) {
            m_weight = m_fadeTarget;
            m_fading = false;
            if (m_stopAtZero && m_weight == 0.0f) {
                stopAndRewind();
                return Step::FadedOut;
            }
        } else {
            m_weight += m_fadeTarget > m_weight ? step : -step;
        }
    }
    m_time += dt * m_speed;
    if (m_wrapMode == WrapMode::Once) {
        const float length = m_clip->length;
        // The direction decides which end counts, so a backward clip that begins at time 0 ends on
        // its first step.
        if ((m_speed >= 0.0f && m_time >= length) || (m_speed < 0.0f && m_time <= 0.0f)) {
            stopAndRewind();
            return Step::Ended;
        }
    }
    return Step::Playing;
}

}  // namespace engine::anim
