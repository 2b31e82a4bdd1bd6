#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

class AS_Bullet;

/// Where a bullet came from, as the death animations see it.
enum class BulletDirection : std::int32_t { front = 0, back = 1, left = 2, right = 3 };

/// The damage the player's bullet does.
int bulletDamage(const AS_Bullet& bullet);
/// The bullet's world rotation (its flight direction).
glm::quat bulletRotation(const AS_Bullet& bullet);
/// The side a bullet flying with `bulletRotation` strikes a criminal or walker facing `characterRotation`
/// from: the difference of their yaws less 90 degrees, in [0, 360), split at 45, 135, 225 and 315.
BulletDirection sideStruckFrom(glm::quat characterRotation, glm::quat bulletRotation);

}  // namespace game
