#pragma once

#include "game/characters/bullet_link.h"

namespace game {

/// The shot's side of a character's hit: the player's bullet's damage and world rotation.
class ShootingBulletLink : public BulletLink {
public:
    int damage(const AS_Bullet& bullet) const override;
    glm::quat rotation(const AS_Bullet& bullet) const override;
};

}  // namespace game
