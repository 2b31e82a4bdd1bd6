#pragma once

#include <string>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/routine.h"
#include "game/characters/npc.h"
#include "game/characters/zombie_npc.h"

namespace engine {
class Transform;
}

namespace game {

/// A zombie of the shooting missions: shambles to its ZombieTarget and batters it until it dies.
/// Only hits on named body parts hurt it; its death may win the mission.
class ZombieWalker : public ZombieNPC {
public:
    float attackDamage = 10.0f;
    /// Seconds between two blows at the target.
    float attackRate = 3.0f;

    void OnHit(const engine::physics::RaycastHit& hit, AS_Bullet& bullet) override;
    /// The player's bullet, of `damage` and facing `bulletRotation`, struck the collider of `hit`.
    void hitByBullet(const engine::physics::RaycastHit& hit, int damage, glm::quat bulletRotation);
    void navigationTargetReached(engine::physics::Collider& target, float stayForTime) override;

    /// Every attackRate seconds takes attackDamage off the target, until the walker dies.
    engine::Routine attackTheTarget();
    void playAttackAnimation();
    BulletDirection getBulletDirection(const AS_Bullet& bullet) const;
    BulletDirection getBulletDirection(glm::quat bulletRotation) const;
    /// Reacts to a hit on the named collider; false when it is no body part (the hit does no damage).
    bool playAppropriateAnimation(const std::string& name, BulletDirection direction);
    /// After 2 s, shows the blood pool under the struck part, when blood is switched on.
    engine::Routine makeBloodPool(engine::Ref<engine::physics::Collider> collidedWith);
    /// Shows the blood spray at `pos` under `newFather`, when blood is switched on.
    void playBloodEffectOnThisPosition(glm::vec3 pos, engine::Transform* newFather);

protected:
    void onCreated() override;
    void onFrame() override;
};

}  // namespace game
