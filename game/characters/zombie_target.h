#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/box_collider.h"

namespace engine {
class GameObject;
}

namespace game {

/// What the zombie walkers batter: it smokes at a quarter of its hit points and its destruction loses
/// the mission.
class ZombieTarget : public engine::Component {
public:
    float hitPoints = 200.0f;
    /// Set to hitPoints when created.
    float currentHitPoints = 0.0f;
    engine::Ref<engine::GameObject> smokeEffect;
    bool isDestroyed = false;
    /// The surface the walkers walk up to.
    engine::Ref<engine::physics::BoxCollider> zombieCollider;

protected:
    void awake() override;
    void update() override;
};

}  // namespace game
