/*
 * Flies a bullet on its rigidbody and finds what it strikes with rays, since a fast bullet can
 * cross a thin collider within one step. The first ray looks ahead from the muzzle; later ones
 * look back over the distance update measured, and their hits are handled in order of distance
 * from the muzzle. `tempVelo` holds the real velocity and is written to the body each step, which
 * lets a pause freeze the bullet without losing its speed. A stopping hit or a contact leads to
 * endBullet, which informs the preset and the camera once; onDestroy then raises the alarm.
 */
#include "game/gameplay/as_bullet.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/effects/line_renderer.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/target_indicator.h"
#include "game/characters/as_bullet_hiter.h"
#include "game/characters/body_collider.h"
#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/as_action_preset.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_characters.h"
#include "game/gameplay/sound_manager.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

bool contains(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

// A hit effect stands at the hit point, facing out of the struck surface, for a few seconds.
void placeHitEffect(engine::GameObject& effect, const engine::physics::RaycastHit& hit) {
    engine::Transform& t = effect.transform();
    t.setPosition(hit.point);
    if (const engine::Transform* struck = hit.transform()) {
        t.setRotation(struck->rotation());
    }
    // Set after the rotation, so the surface normal decides where the effect faces.
    t.setForward(hit.normal);
    engine::Engine::current().destroy(effect, AS_Bullet::kHitEffectSeconds);
}

}  // namespace

// Without a rigidbody the kept velocity stands in, so rays still get a direction, while
// setVelocity does nothing.
glm::vec3 AS_Bullet::velocity() const {
    const engine::physics::Rigidbody* body = _rigidbody.get();
    return body != nullptr ? body->velocity() : tempVelo;
}

void AS_Bullet::setVelocity(glm::vec3 value) {
    if (engine::physics::Rigidbody* body = _rigidbody.get()) {
        body->setVelocity(value);
    }
}

// Turns the bullet along its velocity once the two differ by more than about 0.08 degrees, the
// angle whose cosine is 0.999999.
void AS_Bullet::faceVelocity() {
    glm::vec3 v = velocity();
    float speed = glm::length(v);
    // Turning only when the direction changed leaves the transform untouched in straight flight, so
    // the physics world need not bring every collider in line before this bullet's ray.
    if (speed > 1e-6f && glm::dot(v / speed, transform().forward()) < 0.999999f) {
        transform().setForward(v);
    }
}

void AS_Bullet::awake() {
    // The muzzle position is the reference for the ahead test in keepsHit and for sorting hits in
    // RayShoot.
    initialPosition = transform().position();
    _rigidbody = getComponent<engine::physics::Rigidbody>();
    actioncam = AS_ActionCamera::instance;
    actionPreset = actioncam ? actioncam->GetPresets() : nullptr;
    if (AS_ActionPreset* preset = actionPreset.get()) {
        preset->Shoot(gameObject());
    }
    if (MissionCharacters::current().isDecisiveShot()) {
        if (AS_ActionCamera* camera = actioncam.get()) {
            camera->TriggerCinematicCamera(*this);
        }
        // onDestroy shows the indicators again.
        engine::scene::TargetIndicator::setAllVisible(false);
    }
}

void AS_Bullet::start() {
    SoundManager::Instance()->PlaySFXOneShot(thisBulletClip);
    engine::Transform& t = transform();
    initialVelocity = t.forward() * MuzzleVelocity;
    initialDirection = t.forward();
    pointShoot = latestPosition = t.position();
    if (engine::physics::Rigidbody* body = _rigidbody.get()) {
        body->setMass(1.0f);
        body->setDrag(0.0f);
        body->setAngularDrag(0.0f);
    }
    hited = false;
    detected = false;
    setVelocity(initialVelocity);
    t.setForward(initialVelocity);
    // fixedUpdate sends this value to the body every step, so a lasting change of speed or
    // direction has to be made here, not on the body.
    tempVelo = initialVelocity;
    // Covers the stretch right in front of the muzzle before the bullet has moved. It may already
    // end the bullet, in which case fixedUpdate just holds it still.
    RayShoot(true);
    engine::Engine::current().destroy(gameObject(), kLifeSeconds);
}

// Measures the way from the position stored by the last fixed step, which becomes the length of
// the next backward ray. A bullet that has not moved gets 0.2, so the ray never has zero length.
void AS_Bullet::update() {
    float moved = glm::distance(latestPosition, transform().position());
    runningmMagnitude = moved == 0.0f ? 0.2f : moved;
}

void AS_Bullet::fixedUpdate() {
    // An ended bullet waits for the end of the frame where it ended, so the shot is heard from there.
    if (m_ended) {
        setVelocity(glm::vec3(0.0f));
        return;
    }
    faceVelocity();
    if (!destroyed) {
        RayShoot(false);
        if (m_ended) {
            // Leaving here keeps the last line of this method from giving an ended bullet its
            // speed back.
            return;
        }
    }
    latestPosition = transform().position();
    timeSinceBulletStarted += engine::Time::deltaTime();
    GameController* mission = GameController::Instance();
    bool paused = mission != nullptr && mission->isPaused;
    // The drop bends the kept velocity, and only while the bullet flies: applied to a frozen bullet
    // it would replace the velocity it resumes with, and pile up for as long as the pause lasts.
    if (!paused) {
        applyRangeDrop();
    }
    // Overwrites whatever the physics step did to the body's velocity. After a pause the flight
    // resumes with the kept value.
    setVelocity(paused ? glm::vec3(0.0f) : tempVelo);
}

// Bends the flight downward when the mission asks for more range than the equipped weapon has.
// `range` only switches the drop on or off; its size comes from the ratio of the two ranges.
void AS_Bullet::applyRangeDrop() {
    if (range == 0.0f || destroyed) {
        return;
    }
    GameController* mission = GameController::Instance();
    GlobalGameController* game = GlobalGameController::registered();
    if (mission == nullptr || !mission->currentLevelMeta || game == nullptr || !game->equippedWeaponState) {
        return;
    }
    float required = mission->currentLevelMeta->MyStats().range;
    float weaponRange = game->equippedWeaponState->currentWeaponStats.range;
    if (weaponRange <= 0.0f || required <= weaponRange) {
        return;
    }
    engine::Log::debug(fmt::format("dipping Started the range is  : {}", range));
    // Added anew each fixed step, so the fall steepens. With 300 required, a weapon range of 200
    // and time scale 1, a step adds 2.5 * 1.5 = 3.75 downward; at time scale 0.1 it adds 0.375.
    tempVelo += glm::vec3(0.0f, -1.0f, 0.0f) * 2.5f * (engine::Time::timeScale() * required / weaponRange);
}

// Decides whether a ray hit counts, and records the collider when it does. Because of that record
// a second call for the same collider returns false, so ask once per hit.
bool AS_Bullet::keepsHit(const engine::physics::RaycastHit& hit) {
    engine::physics::Collider* collider = hit.collider.get();
    if (collider == nullptr) {
        return false;
    }
    // Ahead means within 60 degrees of the first flight direction, as a dot product above 0.5
    // requires; a later drop does not shift this cone.
    glm::vec3 toHit = hit.point - initialPosition;
    // Only what lies ahead of the muzzle counts; the ray of a step starts behind the bullet.
    if (glm::length(toHit) < 1e-6f || glm::dot(glm::normalize(toHit), initialDirection) <= 0.5f) {
        return false;
    }
    const std::string& tag = collider->tag();
    if (contains(IgnoreTag, tag) || tag == gameObject().tag()) {
        return false;
    }
    // Rays of neighbouring steps can overlap, for instance when the minimum length exceeds the
    // distance moved, and would otherwise strike one collider twice.
    if (std::find(hittedList.begin(), hittedList.end(), collider) != hittedList.end()) {
        return false;
    }
    hittedList.emplace_back(collider);
    return true;
}

// Casts one ray, filters its hits and applies them in flight order. Callers check `destroyed` and
// `m_ended` beforehand, since a stopping hit ends the bullet from in here.
void AS_Bullet::RayShoot(bool first) {
    glm::vec3 direction;
    float length;
    glm::vec3 origin;
    if (first) {
        direction = initialDirection;
        length = std::max(FirstRaylength, kMinRayLength);
        origin = initialPosition;
    } else {
        glm::vec3 v = velocity();
        // A frozen bullet has travelled no segment.
        if (glm::length(v) < 1e-6f) {
            return;
        }
        direction = glm::normalize(v);
        length = std::max(runningmMagnitude, kMinRayLength);
        // The ray ends at the bullet's present position: after moving 6 units it starts 6 units
        // back, or further if the minimum length is greater.
        origin = transform().position() - direction * length;
    }
    // Trigger volumes (waypoints, the characters' own trigger capsules, slow zones) are not solid:
    // a bullet flies through them, so only solid colliders can be struck.
    std::vector<engine::physics::RaycastHit> hits = engine::physics::PhysicsWorld::get().raycastAll(
        origin, direction, length, kRayMask, engine::physics::QueryTriggers::Ignore);
    if (!lineRenderer.empty()) {
        leaveDebugLine(origin, direction, length);
    }
    std::vector<engine::physics::RaycastHit> kept;
    for (const engine::physics::RaycastHit& hit : hits) {
        if (keepsHit(hit)) {
            kept.push_back(hit);
        }
    }
    // Sorting puts the nearest obstacle first, so a wall can stop the bullet before the character
    // behind it is handled.
    std::sort(kept.begin(), kept.end(), [this](const auto& a, const auto& b) {
        return glm::distance(a.point, initialPosition) < glm::distance(b.point, initialPosition);
    });
    // A stopping hit ends the handling: what lies behind a wall in the same segment stays untouched.
    for (const engine::physics::RaycastHit& hit : kept) {
        if (hitcount >= HitCountMax || destroyed) {
            break;
        }
        handleHit(hit, direction, first);
    }
    if (destroyed) {
        endBullet(true);
    }
}

// Applies one hit: push, effect, character reaction, then the count that decides whether the
// bullet stops. It only sets `destroyed`; RayShoot calls endBullet after its loop.
void AS_Bullet::handleHit(const engine::physics::RaycastHit& hit, glm::vec3 direction, bool first) {
    detected = true;
    if (first) {
        firsthited = true;
    } else {
        firsthited = false;
        hited = true;
    }
    if (engine::physics::Rigidbody* body = hit.rigidbody.get()) {
        body->addForce(direction * static_cast<float>(HitForce), engine::physics::ForceMode::Impulse);
    }
    engine::GameObject* struck = hit.gameObject();
    // A copy, so the DestroyerTag test below need not reach for the collider again after OnHit has
    // run.
    const std::string tag = hit.collider->tag();
    engine::GameObject* effect = nullptr;
    // A body part leads to its character through `father`. A part without a character gets no
    // effect, because the impact branch belongs to this outer test.
    if (auto* part = struck != nullptr ? struck->getComponent<BodyCollider>() : nullptr) {
        engine::GameObject* father = part->father.get();
        if (AS_BulletHiter* character =
                father != nullptr ? father->getComponent<AS_BulletHiter>() : nullptr) {
            if (!character->ParticleHit.empty()) {
                effect =
                    engine::content::Templates::instantiate(character->ParticleHit, &struck->transform());
            }
            // Hits found by the first ray skip this event, so a point-blank strike does not start
            // the return to normal time here.
            if (AS_ActionPreset* preset = actionPreset.get(); preset != nullptr && !firsthited) {
                preset->TargetHited(gameObject(), *father, hit.point);
            }
            // Moved before OnHit so the character sees the bullet at the wound; `runningLength`
            // and the fire signal in onDestroy then use this point too.
            transform().setPosition(hit.point);
            character->OnHit(hit, *this);
        }
    } else if (struck != nullptr && struck->compareTag(kImpactTag) && !ParticleHit.empty()) {
        effect = engine::content::Templates::instantiate(ParticleHit);
    }
    if (effect != nullptr) {
        placeHitEffect(*effect, hit);
    }
    runningLength = glm::distance(pointShoot, transform().position());
    hitcount += 1;
    // With `HitCountMax` at 2 and `DestroyWhenHit` off, the first hit lets the bullet fly on and
    // the second stops it, unless the first collider carries a destroyer tag.
    if (DestroyWhenHit || hitcount >= HitCountMax || contains(DestroyerTag, tag)) {
        destroyed = true;
    }
}

void AS_Bullet::leaveDebugLine(glm::vec3 origin, glm::vec3 direction, float length) const {
    engine::GameObject* line = engine::content::Templates::instantiate(lineRenderer);
    if (line == nullptr) {
        return;
    }
    line->setName(fmt::format("laser {} direction ({:.1f}, {:.1f}, {:.1f})", length, direction.x, direction.y,
                              direction.z));
    if (auto* renderer = line->getComponent<engine::effects::LineRenderer>()) {
        // The two points are world positions, so the line must not be drawn relative to its own
        // transform.
        renderer->useWorldSpace = true;
        renderer->positions = {origin, origin + direction * length};
    }
    engine::Engine::current().destroy(*line, kDebugLineSeconds);
}

void AS_Bullet::onCollisionEnter(const engine::physics::Collision&) {
    if (m_ended) {
        return;
    }
    // The contact comes in the step that carried the bullet into the collider, before the next step's
    // ray would have seen it: look along the segment now so whatever was struck is still handled.
    if (!destroyed) {
        RayShoot(false);
    }
    if (!m_ended) {
        // Reached when the ray found nothing that stops the bullet; a contact ends it regardless
        // of how many hits it has left.
        endBullet(false);
    }
}

void AS_Bullet::endBullet(bool byRayCast) {
    if (m_ended) {
        return;
    }
    // Set before any outside call, so a call that leads back here returns at once and the camera
    // hears of the end only once.
    m_ended = true;
    setVelocity(glm::vec3(0.0f));
    AS_ActionPreset* preset = actionPreset.get();
    if (preset != nullptr) {
        // Runs ahead of the camera calls because the preset may clear the camera's target;
        // DecisiveShotEnded chooses the final view afterwards.
        preset->OnBulletDestroy();
    }
    if (byRayCast) {
        if (SoundManager* sound = SoundManager::Instance(); sound->efxSource) {
            sound->efxSource->stop();
        }
    }
    // Called for ordinary bullets too, as nothing here checks whether the shot was decisive.
    if (AS_ActionCamera* camera = actioncam.get()) {
        camera->DecisiveShotEnded(byRayCast, preset);
        camera->ResetIfNotDead();
    }
    engine::Log::debug("BULLET DESTROYED");
    engine::Engine::current().destroy(gameObject());
}

// Also runs when the lifetime set in start expires, so a miss alerts the characters as well, from
// wherever the bullet was last.
void AS_Bullet::onDestroy() {
    MissionCharacters& characters = MissionCharacters::current();
    characters.sendFireSignalToAllCriminals(transform().position());
    characters.SendFireSignalToAllCitizens();
    engine::scene::TargetIndicator::setAllVisible(true);
}

}  // namespace game
