/*
 * Gates blood on a saved preference and plays it by moving an existing effect object, not by
 * creating one.
 */
#include "game/characters/blood_effects.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/effects/particle_effect.h"
#include "engine/io/preferences.h"
#include "game/data/constants.h"

namespace game {

bool bloodOn() {
    // The fallback of 1 means bleeding is on until a 0 is stored.
    return engine::io::Preferences::shared().getInt(Constants::blood, 1) != 0;
}

void playEffects(engine::GameObject& object) {
    for (engine::effects::ParticleEffect* effect :
         object.getComponentsInChildren<engine::effects::ParticleEffect>()) {
        effect->play();
    }
}

void showBloodAt(engine::GameObject* blood, glm::vec3 position, engine::Transform* newFather) {
    if (blood == nullptr || !bloodOn()) {
        return;
    }
    blood->transform().setParent(newFather, true);
    // Set after the parent change, so the effect ends at this position whatever its new parent.
    blood->transform().setPosition(position);
    playEffects(*blood);
}

}  // namespace game
