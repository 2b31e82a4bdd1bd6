#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animation_state.h"
#include "engine/core/component.h"

namespace engine::anim {

/// One clip's share of a model's pose: what a host reads to pose the model.
struct PoseSample {
    std::string clip;
    float weight = 0.0f;      ///< blend weight; a host normalises when the weights add up past 1
    float sampleTime = 0.0f;  ///< seconds into the clip, after wrapping
    float position = 0.0f;    ///< sampleTime as a fraction of the clip's length
};

/// A clip-based animation player. It holds named clips (usually the clip set of its model kind),
/// one state per clip, and moves their times and blend weights on with game time every frame.
///
/// play() shows one clip alone at once; crossFade() fades one in and every other out over a time and
/// stops them; blend() moves one clip's weight without touching the others. A clip in wrap mode once
/// stops and rewinds when it reaches its end. Clips are listed in the order of their clip set.
/// State pointers stay valid until clips are added or removed.
class Animation : public Component {
public:
    ENGINE_CLONEABLE(Animation)

    Animation() = default;

    /// The model kind whose clip set this player carries; setting it replaces the clips. The set's
    /// default clip becomes the default unless the current default is one of its clips.
    const std::string& clipSet() const { return m_clipSet; }
    void setClipSet(const std::string& kind);

    /// Adds a clip, or replaces the clip of the same name (its state starts afresh).
    void addClip(std::shared_ptr<const AnimationClip> clip);
    void addClip(const std::string& name, float length, WrapMode wrapMode);
    void removeClip(std::string_view name);
    /// The clip of that name, or nullptr: clip("Zoom")->length.
    const AnimationClip* clip(std::string_view name) const;
    int clipCount() const { return static_cast<int>(m_states.size()); }
    /// The state of a clip, or nullptr.
    AnimationState* state(std::string_view name);
    const AnimationState* state(std::string_view name) const;
    /// Every state, in clip order.
    const std::vector<AnimationState>& states() const { return m_states; }
    std::vector<AnimationState>& states() { return m_states; }

    /// The clip play() plays and playAutomatically starts (empty for none).
    const std::string& defaultClip() const { return m_defaultClip; }
    void setDefaultClip(const std::string& name) { m_defaultClip = name; }
    /// Plays the default clip when the player is enabled and nothing plays.
    bool playAutomatically() const { return m_playAutomatically; }
    void setPlayAutomatically(bool value) { m_playAutomatically = value; }

    /// Plays the default clip at full weight and stops every other; false when there is none.
    bool play();
    /// Plays a clip at full weight and stops every other; it carries on from its current time (a
    /// stopped clip starts from the start). False, with a warning, for an unknown clip.
    bool play(std::string_view name);
    /// Fades a clip in to full weight over `fadeLength` seconds while every other playing clip fades
    /// out and stops.
    bool crossFade(std::string_view name, float fadeLength = 0.3f);
    /// Fades a clip's weight towards `targetWeight` over `fadeLength` seconds; other clips go on.
    bool blend(std::string_view name, float targetWeight = 1.0f, float fadeLength = 0.3f);
    /// Stops and rewinds one clip, or every clip.
    void stop(std::string_view name);
    void stop();
    bool isPlaying(std::string_view name) const;
    /// Any clip plays.
    bool isPlaying() const;

    /// Moves every playing clip on by `dt` game seconds. The animation system calls it once a frame.
    void advance(float dt);
    /// The clips that shape the model now, in clip order. When nothing plays it is the pose of the
    /// last frame something did, as a model keeps its last pose when its animation stops.
    std::vector<PoseSample> pose() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    AnimationState* find(std::string_view name, const char* action);
    std::vector<PoseSample> currentPose() const;

    std::string m_clipSet;
    std::string m_defaultClip;
    bool m_playAutomatically = true;
    std::vector<AnimationState> m_states;
    std::vector<PoseSample> m_lastPose;
};

}  // namespace engine::anim
