#pragma once

namespace engine {

/// Frame time as the game reads it. The engine's frame loop is the only writer.
class Time {
public:
    /// Game seconds of the current frame (scaled; 0 while timeScale is 0). Inside a fixed step it is
    /// the fixed step.
    static float deltaTime() { return s_inFixedStep ? s_fixedDeltaTime : s_deltaTime; }
    static float unscaledDeltaTime() { return s_unscaledDeltaTime; }
    static float smoothDeltaTime() { return s_smoothDeltaTime; }
    /// Game seconds since start-up (scaled).
    static float time() { return static_cast<float>(s_time); }
    static double timeAsDouble() { return s_time; }
    /// Unscaled seconds since start-up, as the frame loop measured them.
    static float unscaledTime() { return static_cast<float>(s_unscaledTime); }
    /// Real seconds since start-up. Headless hosts advance it by their fixed step, so runs repeat.
    static float realtimeSinceStartup() { return static_cast<float>(s_unscaledTime); }
    static double realtimeAsDouble() { return s_unscaledTime; }
    static float timeScale() { return s_timeScale; }
    static void setTimeScale(float scale) { s_timeScale = scale < 0.0f ? 0.0f : scale; }
    /// Game seconds of one physics step.
    static float fixedDeltaTime() { return s_fixedDeltaTime; }
    static void setFixedDeltaTime(float dt) {
        if (dt > 0.0f) {
            s_fixedDeltaTime = dt;
        }
    }
    /// The longest game step one frame may take, so a stall does not fling the simulation.
    static float maximumDeltaTime() { return s_maximumDeltaTime; }
    static void setMaximumDeltaTime(float dt) { s_maximumDeltaTime = dt; }
    static long frameCount() { return s_frameCount; }
    /// Frame rate the game asks for; -1 means the host's default.
    static int targetFrameRate() { return s_targetFrameRate; }
    static void setTargetFrameRate(int fps) { s_targetFrameRate = fps; }
    static bool inFixedStep() { return s_inFixedStep; }

private:
    friend class Engine;

    static inline float s_deltaTime = 0.0f;
    static inline float s_unscaledDeltaTime = 0.0f;
    static inline float s_smoothDeltaTime = 0.0f;
    static inline double s_time = 0.0;
    static inline double s_unscaledTime = 0.0;
    static inline float s_timeScale = 1.0f;
    static inline float s_fixedDeltaTime = 0.02f;
    static inline float s_maximumDeltaTime = 1.0f / 3.0f;
    static inline long s_frameCount = 0;
    static inline int s_targetFrameRate = -1;
    static inline bool s_inFixedStep = false;
};

}  // namespace engine
