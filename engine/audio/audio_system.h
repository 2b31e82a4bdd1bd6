#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace engine::audio {

class AudioListener;
class AudioSource;

/// Owns the backend that renders sound (silent unless a host installs another) and moves every
/// sounding source on with the frame's time, after all updates of the frame. Created on first use.
class AudioSystem : public EngineSystem {
public:
    AudioSystem();
    ~AudioSystem() override;

    /// The current engine's audio system, created when missing.
    static AudioSystem& get();
    /// The current engine's audio system, or nullptr when there is none yet.
    static AudioSystem* find();

    AudioBackend& backend() { return *m_backend; }
    /// Replaces the backend; sounds playing carry on in the new one from where they are.
    void setBackend(std::unique_ptr<AudioBackend> backend);

    /// The listener sounds are heard through, or nullptr.
    AudioListener* activeListener() const;
    /// The master gain: the listener volume while a listener is active, else 0.
    float listenerGain() const;

    void update() override;

    // Used by sources and listeners ------------------------------------------------------------------
    void addSource(AudioSource& source);
    void addListener(AudioListener& listener);
    void removeListener(AudioListener& listener);
    /// Passes volume changes that affect every source (listener volume, listener switch) on at once.
    void syncAll();

private:
    std::unique_ptr<AudioBackend> m_backend;
    std::vector<Ref<AudioSource>> m_sources;
    std::vector<Ref<AudioListener>> m_listeners;
};

}  // namespace engine::audio
