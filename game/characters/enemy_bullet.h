#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/effects/particle_effect.h"
#include "engine/physics/contact_listener.h"

namespace engine::physics {
class Collider;
class Rigidbody;
}  // namespace engine::physics

namespace game {

/// A criminal's bullet: a visible object that waits at the muzzle, then flies at its slightly scattered
/// aim point, freezes in the air while the mission is paused, and hurts only the player. The criminal
/// spawns the bullet object and starts fireBulletToTargetWithDelay on itself.
///
/// A bullet covers about 20 units in one physics step, so besides its own contacts it looks along the
/// stretch it is about to fly each step; it cannot pass through the player's volume between two steps.
/// Trigger volumes other than the player's (waypoints, vision volumes) are flown through.
class EnemyBullet : public engine::Component, public engine::physics::ContactListener {
public:
    ENGINE_CLONEABLE(EnemyBullet)

    std::shared_ptr<const engine::audio::AudioClip> fireSoundClip;
    engine::Ref<engine::audio::AudioSource> fireSource;
    /// Flight speed, units per second.
    float bulletVelocity = 1000.0f;
    /// Largest aim offset per axis at 0 % accuracy.
    float maxVariance = 10.0f;
    /// Damage dealt to the player; set at launch.
    int damagedone = 0;
    /// The flight velocity, kept to restore it after a pause.
    glm::vec3 tempVelo{0.0f};

    /// Game seconds a launched bullet lives at most.
    static constexpr float kLifeSeconds = 5.0f;

    /// After `delay` game seconds, sounds, plays `effect` and flies from `start` towards `end`, scattered
    /// by accuracy `variancePercentage` (100 hits `end` exactly).
    engine::Routine fireBulletToTargetWithDelay(glm::vec3 start, glm::vec3 end, float variancePercentage,
                                                float delay, int damage,
                                                engine::effects::ParticleEffect* effect);
    /// The point the bullet flies at: `end` moved along the diagonal of a cube by up to `maxVariance` per
    /// axis, less the more accurate the shot. Draws the accuracy and the sign.
    glm::vec3 scatteredAimPoint(glm::vec3 end, float variancePercentage) const;
    /// The bullet has left the muzzle.
    bool launched() const { return m_launched; }

protected:
    void fixedUpdate() override;
    void onTriggerEnter(engine::physics::Collider& other) override;
    void onCollisionEnter(const engine::physics::Collision& collision) override;

private:
    /// Whether the bullet stops at `collider`: solid colliders and the player's volume stop it.
    static bool stopsAt(const engine::physics::Collider& collider);
    /// The bullet reached `collider`: the player takes the damage, and the bullet is gone either way.
    void strike(engine::physics::Collider& collider);
    /// Looks along the stretch the bullet flies in the coming step.
    void sweepAhead(float stepSeconds);

    bool m_launched = false;
    bool m_spent = false;
};

}  // namespace game
