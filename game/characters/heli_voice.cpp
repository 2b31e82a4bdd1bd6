/*
 * Finds the audio source on its own object at start and plays it; without one nothing happens.
 */
#include "game/characters/heli_voice.h"

#include "engine/core/game_object.h"

namespace game {

void HeliVoice::start() {
    audioSource = gameObject().getComponent<engine::audio::AudioSource>();
    if (engine::audio::AudioSource* source = audioSource.get()) {
        source->play();
    }
}

}  // namespace game
