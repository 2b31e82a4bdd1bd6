#pragma once

#include "engine/core/component.h"
#include "engine/physics/contact_listener.h"

namespace game {

/// On the car: hitting a wall or an obstacle (a collider tagged "ZombieHit") faster than 1 unit/s
/// costs half the speed of the impact, rounded up, and sounds the crash.
class CarCityDamage : public engine::Component, public engine::physics::ContactListener {
public:
    ENGINE_CLONEABLE(CarCityDamage)

    /// The damage of an impact at `speed`: none at 1 or less, else ceiling(speed × 0.5).
    static float damageAtSpeed(float speed);

    void onCollisionEnter(const engine::physics::Collision& collision) override;
};

}  // namespace game
