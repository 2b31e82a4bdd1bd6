#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine::audio {

/// A backend that renders nothing: voices exist from start to stop and can be inspected. The default,
/// for headless runs and tests.
class SilentAudioBackend : public AudioBackend {
public:
    /// What a voice was last told.
    struct Voice {
        std::string clip;
        double startSeconds = 0.0;
        float rate = 1.0f;
        float volume = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    std::string_view name() const override { return "silent"; }
    VoiceId start(const std::shared_ptr<const AudioClip>& clip, double startSeconds, float rate, float volume,
                  bool loop) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPaused(VoiceId voice, bool paused) override;
    bool isSounding(VoiceId voice) const override;

    /// Voices not stopped yet, by id.
    const std::map<VoiceId, Voice>& voices() const { return m_voices; }

private:
    std::map<VoiceId, Voice> m_voices;
    VoiceId m_nextId = 1;
};

}  // namespace engine::audio
