#pragma once

#include <functional>

#include "engine/core/engine.h"

namespace engine {

/// Runs an engine without a window at a fixed frame step. Real time advances by the same step, so a
/// run repeats exactly for the same seed and inputs: tests and benchmarks drive their engines with it.
class FixedStepRunner {
public:
    explicit FixedStepRunner(Engine& engine, float frameSeconds = 1.0f / 60.0f)
        : m_engine(engine), m_frameSeconds(frameSeconds) {}

    float frameSeconds() const { return m_frameSeconds; }
    void setFrameSeconds(float seconds) { m_frameSeconds = seconds; }

    /// Runs `count` frames.
    void runFrames(int count);
    /// Runs frames until `seconds` of real time have passed (at least one frame for a positive time).
    void runRealSeconds(float seconds);
    /// Runs frames until `seconds` of game time have passed; stops early after `maxFrames`, so a time
    /// scale of 0 cannot hang the run. Returns false when it stopped early.
    bool runGameSeconds(float seconds, int maxFrames = 1000000);
    /// Runs frames until the condition holds (checked before each frame) or `timeoutSeconds` of real time
    /// have passed. Returns whether the condition held.
    bool runUntil(const std::function<bool()>& condition, float timeoutSeconds);

private:
    Engine& m_engine;
    float m_frameSeconds;
};

}  // namespace engine
