/*
 * Nothing is played: start files a record under a fresh id, the setters edit it and stop erases
 * it, so calls with an id already stopped do nothing.
 */
#include "engine/audio/silent_audio_backend.h"

namespace engine::audio {

VoiceId SilentAudioBackend::start(const std::shared_ptr<const AudioClip>& clip, double startSeconds,
                                  float rate, float volume, bool loop) {
    VoiceId id = m_nextId++;
    // A null clip is recorded with an empty name and still gets a voice.
    m_voices[id] = Voice{clip ? clip->name() : std::string(), startSeconds, rate, volume, loop, false};
    return id;
}

void SilentAudioBackend::stop(VoiceId voice) {
    m_voices.erase(voice);
}

void SilentAudioBackend::setVolume(VoiceId voice, float volume) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) {
        it->second.volume = volume;
    }
}

void SilentAudioBackend::setPaused(VoiceId voice, bool paused) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) {
        it->second.paused = paused;
    }
}

bool SilentAudioBackend::isSounding(VoiceId voice) const {
    // Paused or looping makes no difference; an entry counts until stop removes it.
    return m_voices.contains(voice);
}

}  // namespace engine::audio
