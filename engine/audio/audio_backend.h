#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/audio/audio_clip.h"

namespace engine::audio {

/// A sound being rendered by a backend; 0 is none.
using VoiceId = std::uint32_t;

/// Where sounds are rendered. The audio sources keep the clock (what plays, where, until when) in game
/// time; a backend only makes the sound heard, so every backend keeps the same timing.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual std::string_view name() const = 0;
    /// Starts rendering `clip` from `startSeconds` at a playback rate (1 = as recorded, 0.5 = half
    /// speed and an octave lower) and volume in [0, 1]; a looping voice wraps to the start.
    virtual VoiceId start(const std::shared_ptr<const AudioClip>& clip, double startSeconds, float rate,
                          float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float volume) = 0;
    virtual void setPaused(VoiceId voice, bool paused) = 0;
    /// The voice exists: started and neither stopped nor run out.
    virtual bool isSounding(VoiceId voice) const = 0;
};

}  // namespace engine::audio
