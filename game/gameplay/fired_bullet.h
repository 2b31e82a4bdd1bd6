#pragma once

namespace engine {
class GameObject;
}

namespace game {

/// The settings the rifle gives each bullet it fires. The bullet component of the bullet template
/// implements it; the rifle places the copy at the muzzle (the view camera) facing the view direction
/// before it wakes, then hands it these.
class FiredBullet {
public:
    virtual ~FiredBullet() = default;
    virtual void setDamage(int damage) = 0;
    /// The weapon range that makes the bullet drop; 0 switches the drop off.
    virtual void setRange(float range) = 0;
    /// The rifle's object.
    virtual void setPlayer(engine::GameObject& player) = 0;
};

}  // namespace game
