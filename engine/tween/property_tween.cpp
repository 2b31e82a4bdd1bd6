#include "engine/tween/property_tween.h"

namespace engine::tween {

void PropertyTween::show(float loopTime, int loopIndex, bool backwards) {
    float t = m_duration > 0.0f ? loopTime / m_duration : 1.0f;
    // A yoyo's return loop plays the same curve in reverse, so it mirrors the forward loop.
    if (backwards) {
        t = 1.0f - t;
    }
    apply(evaluateEase(ease, t), loopType == LoopType::Incremental ? loopIndex : 0);
}

}  // namespace engine::tween
