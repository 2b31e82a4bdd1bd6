/*
 * Steps the engine one fixed frame at a time; the methods differ in what ends the run: a frame
 * count, elapsed game time, or a condition with a real-time limit.
 */
#include "hosts/headless/headless_host.h"

#include <cmath>

#include "engine/core/time.h"

namespace hosts {

void HeadlessHost::runFrames(int count) {
    for (int i = 0; i < count; ++i) {
        m_engine.frame(m_frameSeconds);
    }
}

void HeadlessHost::runRealSeconds(float seconds) {
    // The small subtraction absorbs float error in the quotient, so 30.00001 still gives 30
    // frames, not 31.
    int frames = static_cast<int>(std::ceil(seconds / m_frameSeconds - 1e-4f));
    runFrames(frames);
}

bool HeadlessHost::runGameSeconds(float seconds, int maxFrames) {
    double end = engine::Time::timeAsDouble() + seconds - 1e-6;
    for (int i = 0; i < maxFrames; ++i) {
        if (engine::Time::timeAsDouble() >= end) {
            return true;
        }
        m_engine.frame(m_frameSeconds);
    }
    // The loop does not test the clock after its last allowed frame, so that frame is judged here.
    return engine::Time::timeAsDouble() >= end;
}

bool HeadlessHost::runUntil(const std::function<bool()>& condition, float timeoutSeconds) {
    double end = engine::Time::realtimeAsDouble() + timeoutSeconds;
    while (!condition()) {
        if (engine::Time::realtimeAsDouble() >= end) {
            return false;
        }
        m_engine.frame(m_frameSeconds);
    }
    return true;
}

}  // namespace hosts
