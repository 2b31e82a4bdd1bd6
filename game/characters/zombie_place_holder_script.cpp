/*
 * Puts the placeholder at height 0, where ZombieSpawner then spawns its zombie.
 */
#include "game/characters/zombie_place_holder_script.h"

#include "engine/core/transform.h"

namespace game {

void ZombiePlaceHolderScript::awake() {
    glm::vec3 at = transform().position();
    transform().setPosition({at.x, 0.0f, at.z});
}

}  // namespace game
