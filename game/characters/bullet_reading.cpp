#include "game/characters/bullet_reading.h"

#include <cmath>

#include "engine/core/transform.h"
#include "game/characters/bullet_link.h"

namespace game {

namespace {

/// Yaw about the vertical axis in [0, 360).
float yawOf(glm::quat rotation) {
    float yaw = std::fmod(engine::Transform::toEuler(rotation).y, 360.0f);
    return yaw < 0.0f ? yaw + 360.0f : yaw;
}

}  // namespace

int bulletDamage(const AS_Bullet& bullet) {
    return BulletLink::current().damage(bullet);
}

glm::quat bulletRotation(const AS_Bullet& bullet) {
    return BulletLink::current().rotation(bullet);
}

BulletDirection sideStruckFrom(glm::quat characterRotation, glm::quat bulletRotation) {
    // Both yaws lie in [0, 360), so the difference less 90 spans (-450, 270): wrap it whole, or a
    // bullet from behind would read as one from the right.
    float d = std::fmod(yawOf(characterRotation) - yawOf(bulletRotation) - 90.0f, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    if (d <= 45.0f || d >= 315.0f) {
        return BulletDirection::right;
    }
    if (d < 135.0f) {
        return BulletDirection::front;
    }
    if (d < 225.0f) {
        return BulletDirection::left;
    }
    return BulletDirection::back;
}

}  // namespace game
