/*
 * Flies a bullet from a delayed launch to its first hit. The launch routine waits, places and aims
 * the bullet and stores its velocity; from then on each physics step sets that velocity again, or
 * zero while paused, and sweeps the stretch ahead. The sweep and the contact callbacks both end in
 * strike, which lets only the first hit count. Nothing moves or hits before m_launched is set, and
 * nothing after m_spent.
 */
#include "game/characters/enemy_bullet.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/preferences.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/characters/combat_link.h"
#include "game/characters/mission_link.h"

namespace game {

namespace {

constexpr float kFireVolume = 0.08f;
constexpr const char* kPlayerTag = "Player";

}  // namespace

engine::Routine EnemyBullet::fireBulletToTargetWithDelay(glm::vec3 start, glm::vec3 end,
                                                         float variancePercentage, float delay, int damage,
                                                         engine::effects::ParticleEffect* effect) {
    // Both the bullet and the muzzle effect can be destroyed during the wait, so they are held as
    // references that are looked at again afterwards.
    engine::Ref<EnemyBullet> self(this);
    engine::Ref<engine::effects::ParticleEffect> flash(effect);
    // Going now, with the wait added, ends the bullet 5 s after its launch; it also clears away a
    // bullet whose shooter died before it left the muzzle, which would otherwise hang there.
    engine::Engine::current().destroy(gameObject(), delay + kLifeSeconds);
    // The wait does not look at the pause: a bullet due to leave goes when its time comes.
    co_await engine::WaitForSeconds{delay};
    if (!self) {
        co_return;
    }
    if (engine::io::Preferences::shared().getInt("audio", 1) == 1) {
        if (engine::audio::AudioSource* source = fireSource.get()) {
            source->stop();
            source->setLoop(false);
            source->setVolume(kFireVolume);
            source->setClip(fireSoundClip);
            source->play();
        }
    }
    damagedone = damage;
    if (engine::effects::ParticleEffect* muzzle = flash.get()) {
        muzzle->play();
    }
    transform().setPosition(start);
    glm::vec3 aim = scatteredAimPoint(end, variancePercentage);
    // A bullet aimed at its own position has no direction to look in, so it keeps the rotation it
    // had.
    if (aim != start) {
        transform().lookAt(aim, glm::vec3(0, 1, 0));
    }
    tempVelo = transform().forward() * bulletVelocity;
    m_launched = true;
    if (engine::physics::Rigidbody* body = gameObject().getComponent<engine::physics::Rigidbody>()) {
        // A launch during a pause leaves the bullet hanging at the muzzle; fixedUpdate gives it
        // tempVelo once the pause ends.
        body->setVelocity(MissionLink::current().isPaused() ? glm::vec3(0.0f) : tempVelo);
    }
}

glm::vec3 EnemyBullet::scatteredAimPoint(glm::vec3 end, float variancePercentage) const {
    // With variancePercentage 80 the accuracy falls between 80 and 100. A draw of 90 and a
    // maxVariance of 10 give an offset of 10 * 10 / 100 = 1 unit per axis.
    float accuracy = engine::Random::range(variancePercentage, 100.0f);
    float offset = maxVariance * (100.0f - accuracy) / 100.0f;
    // The same error on every axis: a miss lies along the diagonal of a cube round the target.
    float sign = engine::Random::range(1, 100) <= 50 ? 1.0f : -1.0f;
    return end + glm::vec3(sign * offset);
}

void EnemyBullet::fixedUpdate() {
    if (!m_launched || m_spent) {
        return;
    }
    bool paused = MissionLink::current().isPaused();
    if (engine::physics::Rigidbody* body = gameObject().getComponent<engine::physics::Rigidbody>()) {
        // Setting the stored velocity in each step undoes whatever gravity or a contact did to it,
        // so the flight stays straight.
        body->setVelocity(paused ? glm::vec3(0.0f) : tempVelo);
    }
    if (!paused) {
        sweepAhead(engine::Time::fixedDeltaTime());
    }
}

void EnemyBullet::sweepAhead(float stepSeconds) {
    float length = glm::length(tempVelo) * stepSeconds;
    if (length <= 0.0f) {
        return;
    }
    glm::vec3 direction = glm::normalize(tempVelo);
    std::vector<engine::physics::RaycastHit> hits = engine::physics::PhysicsWorld::get().raycastAll(
        transform().position(), direction, length, engine::Layers::kAll,
        engine::physics::QueryTriggers::Collide);
    // The nearest hit has to come first, otherwise a player standing behind a wall could be struck
    // through it.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    for (const engine::physics::RaycastHit& hit : hits) {
        engine::physics::Collider* collider = hit.collider.get();
        // The ray starts inside the bullet's own volume, so its own collider is skipped along with
        // the triggers it flies through.
        if (collider == nullptr || &collider->gameObject() == &gameObject() || !stopsAt(*collider)) {
            continue;
        }
        strike(*collider);
        return;
    }
}

bool EnemyBullet::stopsAt(const engine::physics::Collider& collider) {
    return !collider.isTrigger() || collider.tag() == kPlayerTag;
}

void EnemyBullet::strike(engine::physics::Collider& collider) {
    if (m_spent) {
        return;
    }
    // The sweep and a contact can report the same hit, so the bullet is marked spent before any
    // damage is dealt; the player is hurt once.
    m_spent = true;
    if (collider.tag() == kPlayerTag) {
        CombatLink::current().damagePlayer(collider.gameObject(), damagedone);
    }
    engine::Engine::current().destroy(gameObject());
}

void EnemyBullet::onTriggerEnter(engine::physics::Collider& other) {
    if (m_launched && stopsAt(other)) {
        strike(other);
    }
}

void EnemyBullet::onCollisionEnter(const engine::physics::Collision& collision) {
    if (!m_launched || m_spent) {
        return;
    }
    // A solid contact stops the bullet; only the player's volume takes damage from it.
    if (engine::physics::Collider* other = collision.collider.get()) {
        strike(*other);
    } else {
        // The other collider may be gone by now; the bullet still ends, without damage.
        m_spent = true;
        engine::Engine::current().destroy(gameObject());
    }
}

}  // namespace game
