/*
 * Turns its object about its own z axis by rot.z degrees scaled with deltaTime.
 */
#include "game/gameplay/bullet_rotations.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void BulletRotations::update() {
    transform().rotate(glm::vec3(0.0f, 0.0f, rot.z * engine::Time::deltaTime()), engine::Space::Self);
}

}  // namespace game
