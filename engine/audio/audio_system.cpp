/*
 * Holds the backend and the lists of sounding sources and enabled listeners, as references that
 * may go empty and are checked before use. Each frame update() prunes the lists and advances the
 * sources, which also syncs their voices; syncAll() does the sync alone, for changes that should
 * not wait for the next frame. Sources keep their own positions, so sounds run and end on time
 * even with the silent backend it starts with.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/silent_audio_backend.h"
#include "engine/core/time.h"

namespace engine::audio {

AudioSystem::AudioSystem() : m_backend(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem& AudioSystem::get() {
    return Engine::current().system<AudioSystem>();
}

AudioSystem* AudioSystem::find() {
    return Engine::exists() ? Engine::current().findSystem<AudioSystem>() : nullptr;
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    // Ignoring null keeps m_backend set at all times, which backend() relies on when it
    // dereferences it.
    if (!backend) {
        return;
    }
    // The old voices must be released while their backend still exists; their ids mean nothing to
    // the new one. With the ids at 0, syncAll() then starts each sound again at its position.
    for (const auto& ref : m_sources) {
        if (AudioSource* source = ref.get()) {
            source->releaseVoices(*m_backend);
        }
    }
    m_backend = std::move(backend);
    syncAll();
}

AudioListener* AudioSystem::activeListener() const {
    // Walks from the listener enabled last: with A then B enabled B is heard, and once B is
    // disabled A takes over again.
    for (auto it = m_listeners.rbegin(); it != m_listeners.rend(); ++it) {
        if (AudioListener* listener = it->get(); listener != nullptr && listener->isActiveAndEnabled()) {
            return listener;
        }
    }
    return nullptr;
}

float AudioSystem::listenerGain() const {
    return activeListener() != nullptr ? AudioListener::volume() : 0.0f;
}

void AudioSystem::addSource(AudioSource& source) {
    Ref<AudioSource> ref(source);
    if (std::find(m_sources.begin(), m_sources.end(), ref) == m_sources.end()) {
        m_sources.push_back(ref);
    }
}

void AudioSystem::addListener(AudioListener& listener) {
    // Taking it out first moves a listener already listed to the end, without a duplicate.
    removeListener(listener);
    m_listeners.push_back(Ref<AudioListener>(listener));
    syncAll();
}

void AudioSystem::removeListener(AudioListener& listener) {
    std::erase(m_listeners, Ref<AudioListener>(listener));
    syncAll();
}

void AudioSystem::syncAll() {
    for (const auto& ref : m_sources) {
        if (AudioSource* source = ref.get()) {
            source->sync();
        }
    }
}

void AudioSystem::update() {
    // A paused source still has sounds and stays; one dropped here registers again with its next
    // sound.
    std::erase_if(m_sources, [](const Ref<AudioSource>& ref) { return !ref || !ref->hasSounds(); });
    std::erase_if(m_listeners, [](const Ref<AudioListener>& ref) { return !ref; });
    const float game = Time::deltaTime();
    const float real = Time::unscaledDeltaTime();
    for (const auto& ref : m_sources) {
        if (AudioSource* source = ref.get()) {
            source->advance(game, real);
        }
    }
}

}  // namespace engine::audio
