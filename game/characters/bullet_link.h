#pragma once

#include <memory>

#include <glm/gtc/quaternion.hpp>

namespace game {

class AS_Bullet;

/// What a character reads of the player's bullet that struck it: the damage it does and its flight
/// direction. The bullet belongs to the shooting gameplay, which installs its implementation when it
/// registers the shot; until then a bullet reads as doing no damage and flying with no rotation.
class BulletLink {
public:
    virtual ~BulletLink() = default;

    /// The bullet's `Damage`.
    virtual int damage(const AS_Bullet& bullet) const = 0;
    /// The bullet's world rotation.
    virtual glm::quat rotation(const AS_Bullet& bullet) const = 0;

    /// The installed implementation, or the one without a shooting mission.
    static BulletLink& current();
    /// Installs an implementation for the rest of the run (nullptr goes back to none).
    static void install(std::unique_ptr<BulletLink> link);
};

}  // namespace game
