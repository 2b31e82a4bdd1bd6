#pragma once

#include <cstdint>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/object_pool.h"
#include "game/characters/zombie_npc.h"

namespace game {

/// The side of the car a zombie climbs.
enum class ClimbDirection : std::int32_t { left = 0, right = 1, centre = 2 };

/// A zombie of the driving missions, handed out by the "DrivingZombies" pool near the player's car. It
/// chases the car, dies when run over at 12 or more, or climbs on and damages the car until it is
/// brushed off against a "ZombieHit" collider at speed.
class ZombieDriver : public ZombieNPC, public engine::scene::PoolListener {
public:
    float attackDamage = 0.0f;
    /// Seconds between two blows at the car.
    float attackRate = 0.0f;
    ClimbDirection climbDir = ClimbDirection::centre;
    /// The blob shadow under the zombie.
    engine::Ref<engine::GameObject> shadow;

    /// The pool handed the zombie out: it starts afresh.
    void OnSpawned();
    /// The pool takes the zombie back.
    void OnDespawned();
    /// Thrown off the car: falls and dies.
    void killBill(engine::physics::Collider& other);
    /// Climbs the car on its side, then batters its window and damages the car every attackRate.
    void playClimbUpAnimation();
    /// After `climbDelay` seconds, the window-hit clip of the side.
    engine::Routine startAttackAnimation(float climbDelay);
    void startDamagingCar();
    /// Plays the blood spray in place, when blood is switched on.
    void playBloodEffectOnThisPosition();

protected:
    void onCreated() override;
    void onFrame() override;
    void onContact(engine::physics::Collider& other) override;
    void onSpawned() override { OnSpawned(); }
    void onDespawned() override { OnDespawned(); }

private:
    engine::Routine damageCarRepeatedly(float firstDelay);
    /// Death by the car: blood, sound, the kill counted, back to the pool after `seconds`.
    void dieAndReturn(float seconds);
    void faceCar(engine::GameObject& car);

    engine::RoutineHandle m_damageRoutine;
};

}  // namespace game
