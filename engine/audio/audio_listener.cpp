/*
 * Keeps one master volume for all listeners and tells the audio system when that volume or the set
 * of enabled listeners changes, so voices already playing take their new gain at once.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"

namespace engine::audio {

void AudioListener::setVolume(float volume) {
    s_volume = std::clamp(volume, 0.0f, 1.0f);
    if (Engine::exists()) {
        if (AudioSystem* system = AudioSystem::find()) {
            system->syncAll();
        }
    }
}

void AudioListener::onEnable() {
    AudioSystem::get().addListener(*this);
}

void AudioListener::onDisable() {
    if (!Engine::exists()) {
        return;
    }
    if (AudioSystem* system = AudioSystem::find()) {
        system->removeListener(*this);
    }
}

}  // namespace engine::audio
