/*
 * Steps the engine by one constant frame length until a frame count, a span of time or a condition
 * is met.
 */
#include "engine/core/fixed_step_runner.h"

#include <cmath>

#include "engine/core/time.h"

namespace engine {

void FixedStepRunner::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        m_engine.frame(m_frameSeconds);
    }
}

void FixedStepRunner::runRealSeconds(float seconds) {
    // The small subtraction stops rounding from adding a frame: a quotient of 30.00001 gives 30
    // frames, while 0.5 still gives 1.
    int frames = static_cast<int>(std::ceil(seconds / m_frameSeconds - 1e-4f));
    runFrames(frames);
}

bool FixedStepRunner::runGameSeconds(float seconds, int maxFrames) {
    // The microsecond of slack lets a clock sum that lands just short count as arrived.
    double end = Time::timeAsDouble() + seconds - 1e-6;
    for (int i = 0; i < maxFrames; ++i) {
        if (Time::timeAsDouble() >= end) {
            return true;
        }
        m_engine.frame(m_frameSeconds);
    }
    // The last permitted frame may have reached the end, so the clock is read once more.
    return Time::timeAsDouble() >= end;
}

bool FixedStepRunner::runUntil(const std::function<bool()>& condition, float timeoutSeconds) {
    double end = Time::realtimeAsDouble() + timeoutSeconds;
    while (!condition()) {
        if (Time::realtimeAsDouble() >= end) {
            return false;
        }
        m_engine.frame(m_frameSeconds);
    }
    return true;
}

}  // namespace engine
