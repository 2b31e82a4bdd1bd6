#pragma once

#include <memory>
#include <string>

#include "engine/anim/animation_clip.h"

namespace engine::anim {

/// The playback of one clip on one animation player: time, speed, blend weight and whether it plays.
/// Time runs on past the clip's end for looping, ping-pong and clamped clips (normalised time 2.5 is
/// the middle of the third run); sampleTime() is the point of the clip the pose comes from.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const AnimationClip> clip);

    const std::string& name() const { return m_clip->name; }
    const AnimationClip& clip() const { return *m_clip; }
    float length() const { return m_clip->length; }

    /// Seconds into the clip; setting it jumps there.
    float time() const { return m_time; }
    void setTime(float seconds) { m_time = seconds; }
    /// Time as a fraction of the clip's length (0 for a clip of no length).
    float normalizedTime() const;
    void setNormalizedTime(float fraction) { m_time = fraction * m_clip->length; }
    /// Playback rate; negative plays backwards.
    float speed() const { return m_speed; }
    void setSpeed(float speed) { m_speed = speed; }
    /// Blend weight in [0, 1]. Setting it cancels a running fade.
    float weight() const { return m_weight; }
    void setWeight(float weight);
    /// A state plays while enabled; enabling does not rewind it.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    WrapMode wrapMode() const { return m_wrapMode; }
    void setWrapMode(WrapMode mode) { m_wrapMode = mode; }
    /// Seconds into the clip that the pose is taken from, after wrapping (in [0, length]).
    float sampleTime() const;
    /// A fade towards `target` over `seconds` is running.
    bool fading() const { return m_fading; }

private:
    friend class Animation;

    /// Starts moving the weight linearly to `target` over `seconds`; when `stopAtZero`, reaching 0
    /// stops the state. A zero length sets the weight at once.
    void fadeTo(float target, float seconds, bool stopAtZero);
    /// Disables and rewinds.
    void stopAndRewind();
    enum class Step { Playing, FadedOut, Ended };
    /// Moves weight and time on by `dt` game seconds; says whether the state stopped on the way.
    Step advance(float dt);

    std::shared_ptr<const AnimationClip> m_clip;
    float m_time = 0.0f;
    float m_speed = 1.0f;
    float m_weight = 0.0f;
    bool m_enabled = false;
    WrapMode m_wrapMode;
    bool m_fading = false;
    bool m_stopAtZero = false;
    float m_fadeTarget = 0.0f;
    float m_fadeRate = 0.0f;
};

}  // namespace engine::anim
