#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>

#include "game/characters/installed_link.h"

namespace game {

class AS_Bullet;

/// What a character reads of the player's bullet that struck it: the damage it does and its flight
/// direction. The bullet belongs to the shooting gameplay, which installs its implementation when it
/// registers the shot; until then a bullet reads as doing no damage and flying with no rotation.
class BulletLink : public InstalledLink<BulletLink> {
public:
    virtual ~BulletLink() = default;

    /// The bullet's `Damage`.
    virtual int damage(const AS_Bullet& bullet) const = 0;
    /// The bullet's world rotation.
    virtual glm::quat rotation(const AS_Bullet& bullet) const = 0;

private:
    friend class InstalledLink<BulletLink>;
    /// The link with nothing installed.
    static BulletLink& none();
};

}  // namespace game
