#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

class AS_Bullet;

/// The damage the player's bullet does.
int bulletDamage(const AS_Bullet& bullet);
/// The bullet's world rotation (its flight direction).
glm::quat bulletRotation(const AS_Bullet& bullet);

}  // namespace game
