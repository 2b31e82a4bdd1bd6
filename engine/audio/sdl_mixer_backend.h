#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace engine::audio {

/// Renders sound on the audio device through SDL2_mixer. Each voice gets a mixer channel and a chunk of
/// its own, resampled for its playback rate, so rates and volumes never leak between voices.
/// Hosts open it; where a machine has no sound device, SDL_AUDIODRIVER=dummy opens a silent one.
class SdlMixerBackend : public AudioBackend {
public:
    /// Opens the device at `frequency` samples per second in stereo. nullptr, with the reason in
    /// `error`, when SDL cannot open it or a mixer backend is already open.
    static std::unique_ptr<SdlMixerBackend> open(int frequency, std::string& error);
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    std::string_view name() const override { return "sdl2_mixer"; }
    VoiceId start(const std::shared_ptr<const AudioClip>& clip, double startSeconds, float rate, float volume,
                  bool loop) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setPaused(VoiceId voice, bool paused) override;
    bool isSounding(VoiceId voice) const override;

    /// Mixer channels allocated so far (they grow when every one is busy).
    int channelCount() const { return m_channels; }

    /// The samples a voice renders: `clip` from `startSeconds` at `rate` (held to [0.25, 4]), linearly
    /// resampled; a looping voice covers the whole clip once, starting at its start point.
    static std::vector<std::int16_t> render(const AudioClip& clip, double startSeconds, float rate,
                                            bool loop);

private:
    SdlMixerBackend(bool initialisedSdl, int channels);

    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    /// The voice's channel still plays its chunk.
    bool onChannel(const Playing& p) const;
    /// Frees the chunks of voices that have run out.
    void reclaimFinished();

    bool m_initialisedSdl;
    int m_channels;
    std::map<VoiceId, Playing> m_voices;
    VoiceId m_nextId = 1;
};

}  // namespace engine::audio
