/*
 * Runs a pooled zombie through one life around the player's car. Spawning resets the state and
 * repeats the creation steps, and each frame steers a moving zombie to its target. Touching the
 * car either kills it or starts a climb, depending on the car's speed; the climb starts one
 * routine for the blows and one for the window-hit clip. Both ways of dying end in dieAndReturn,
 * which counts the kill and gives the object back to the pool. isDead and myNPCstate decide which
 * of these steps may still run.
 */
#include "game/characters/zombie_driver.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/characters/blood_effects.h"
#include "game/characters/driving_link.h"
#include "game/characters/mission_link.h"
#include "game/characters/zombie_spawner.h"
#include "game/data/level_meta.h"

namespace game {

namespace {

constexpr float kDeadlySpeed = 12.0f;
constexpr const char* kPoolName = "DrivingZombies";

// Reads the body at the root of the hierarchy, so a side collider of the car gives the car's
// speed, and so does a zombie parented to it. Without a Rigidbody the speed counts as 0, which
// leads to a climb, not a death.
float carSpeed(engine::GameObject& car) {
    const engine::physics::Rigidbody* body =
        car.transform().root().gameObject().getComponent<engine::physics::Rigidbody>();
    return body != nullptr ? body->speed() : 0.0f;
}

const char* pickOf(const char* first, const char* second) {
    // The upper bound is excluded, so the draw is 0 or 1 and both clips are equally likely.
    return engine::Random::range(0, 2) == 0 ? first : second;
}

}  // namespace

void ZombieDriver::onCreated() {
    ZombieNPC::onCreated();
    // The pool reuses the object, so the death of its previous life has to be cleared before it
    // can act again.
    isDead = false;
    const LevelMeta* level = MissionLink::current().selectedLevel();
    float levelNumber = level != nullptr ? static_cast<float>(level->LevelInfo().levelNumber) : 0.0f;
    // Level 8 gives 1 + 1 = 2 damage; the cap of 5 is reached at level 32. With no level selected
    // the number is 0 and the damage 1.
    attackDamage = std::clamp(1.0f + 0.125f * levelNumber, 1.0f, 5.0f);
    // Higher levels shorten the pause: 4 seconds at level 0, 3 at level 12, and 2 from level 24
    // on.
    attackRate = std::clamp(4.0f - levelNumber / 12.0f, 2.0f, 10.0f);
    // With nowhere to go yet, the agent is held; startFollowingPath resumes it once there is a
    // target.
    if (!currentMovementTarget) {
        if (engine::nav::NavAgent* agent = navAgent.get()) {
            agent->stop();
        }
    }
    transform().rotate({0.0f, static_cast<float>(engine::Random::range(-180, 180)), 0.0f},
                       engine::Space::World);
}

void ZombieDriver::OnSpawned() {
    stopAllRoutines();
    m_damageRoutine = {};
    // A zombie back from the pool stands on the ground again, with its shadow, ready to climb anew.
    myNPCstate = ZombieNPCState::idle;
    if (engine::nav::NavAgent* agent = navAgent.get()) {
        // Undoes the disabling done by a climb. It comes before onCreated, which works with the
        // agent again.
        agent->setEnabled(true);
    }
    if (engine::GameObject* blob = shadow.get()) {
        blob->setActive(true);
    }
    onCreated();
}

void ZombieDriver::OnDespawned() {
    stopAllRoutines();
    if (m_damageRoutine) {
        stopRoutine(m_damageRoutine);
        m_damageRoutine = {};
    }
    if (ZombieSpawner* spawner = ZombieSpawner::Instance()) {
        spawner->iHaveDespawned(*this);
    }
}

void ZombieDriver::onFrame() {
    ZombieNPC::onFrame();
    // Relies on the order of ZombieNPCState: idle (0) and climbing (1) lie below moving (2). A
    // climbing zombie must not be steered, since its agent is switched off.
    if (isDead || pathType != ZombieNPCMovementBehaviour::followPath || myNPCstate < ZombieNPCState::moving) {
        return;
    }
    engine::GameObject* target = currentMovementTarget.get();
    engine::nav::NavAgent* agent = navAgent.get();
    if (target != nullptr && agent != nullptr && agent->isActiveAndEnabled()) {
        // Renewed every frame because the target can move.
        agent->setDestination(target->transform().position());
    }
}

void ZombieDriver::faceCar(engine::GameObject& car) {
    glm::vec3 at = car.transform().root().position();
    // Looks at the car at the zombie's own height, so it turns about the vertical axis without
    // tilting.
    transform().lookAt({at.x, transform().position().y, at.z});
}

// Replaces the base reaction without calling it: reaching the target does not put this zombie to
// idle. A "Car" contact starts a climb or a death, and a "ZombieHit" contact matters only during a
// climb.
void ZombieDriver::onContact(engine::physics::Collider& other) {
    if (other.tag() == "Car" && !isDead) {
        // A zombie riding the car brushes its other colliders all the time: that changes nothing, and
        // above all it must not end the blows at the car, which only the pool's take-back cancels.
        if (myNPCstate == ZombieNPCState::climbing) {
            return;
        }
        if (engine::GameObject* blob = shadow.get()) {
            blob->setActive(false);
        }
        // Also stops a startFollowingPath still waiting out its delay, which would otherwise set
        // the state to moving and resume the agent in mid-climb. No idle clip, because a climb,
        // fall or death clip follows at once.
        stopEverything(true);
        engine::nav::NavAgent* agent = navAgent.get();
        if (agent != nullptr) {
            // stopEverything stops the agent only if it has a path; this covers the agent without
            // one.
            agent->stop();
        }
        // Exactly 12 already counts as deadly: 11.9 lets the zombie climb, 12 runs it over.
        if (carSpeed(other.gameObject()) < kDeadlySpeed) {
            faceCar(other.gameObject());
            // The collider's object name selects the side, including the "(Clone)" suffix, so
            // renaming those objects breaks the match. A "Car" collider with another name throws
            // the zombie off even at low speed.
            const std::string& side = other.gameObject().name();
            ClimbDirection direction;
            if (side == "ZombieColliderCentre(Clone)") {
                direction = ClimbDirection::centre;
            } else if (side == "ZombieColliderLeft(Clone)") {
                direction = ClimbDirection::left;
            } else if (side == "ZombieColliderRight(Clone)") {
                direction = ClimbDirection::right;
            } else {
                killBill(other);
                return;
            }
            myNPCstate = ZombieNPCState::climbing;
            if (agent != nullptr) {
                // The zombie rides on the car now; the mesh agent must not pull it back to the street.
                agent->setEnabled(false);
            }
            transform().setPosition(other.transform().position());
            // Must be set before playClimbUpAnimation, which picks its clip by it.
            climbDir = direction;
            playClimbUpAnimation();
            // Hanging under the car's root makes the zombie move with the car, and lets carSpeed
            // on the zombie's own object find the car's body.
            transform().setParent(&other.transform().root(), true);
        } else {
            faceCar(other.gameObject());
            if (engine::anim::Animation* anim = myAnim.get()) {
                anim->crossFade("death by car hit", 0.1f);
            }
            dieAndReturn(3.0f);
        }
        return;
    }
    if (other.tag() == "ZombieHit" && myNPCstate == ZombieNPCState::climbing && !isDead) {
        // The zombie's own root is the car here, so this is the speed of the car it rides, not of
        // the collider it hit.
        if (carSpeed(gameObject()) >= kDeadlySpeed) {
            killBill(other);
        }
    }
}

void ZombieDriver::killBill(engine::physics::Collider&) {
    if (engine::GameObject* blob = shadow.get()) {
        blob->setActive(false);
    }
    stopAllRoutines();
    m_damageRoutine = {};
    startFollowingRoutine = {};
    // A zombie thrown off after climbing has its agent disabled, so the agent is stopped only
    // while it is active.
    if (engine::nav::NavAgent* agent = navAgent.get(); agent != nullptr && agent->isActiveAndEnabled()) {
        agent->stop();
    }
    // Let go of the car first; otherwise the body would travel on with it.
    transform().setParent(nullptr, true);
    glm::vec3 at = transform().position();
    // Keeps x and z but drops the body to a fixed height of 0.2, however high on the car it was.
    transform().setPosition({at.x, 0.2f, at.z});
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade("fall from car", 0.1f);
    }
    dieAndReturn(2.0f);
}

void ZombieDriver::dieAndReturn(float seconds) {
    // Set first: onContact tests it in both branches, so a body touched again before the pool
    // takes it back is not counted twice.
    isDead = true;
    playBloodEffectOnThisPosition();
    MissionLink::current().playSfxOneShot(thisDeathSound);
    DrivingLink::current().aZombieWasKilled();
    if (engine::scene::ObjectPool* pool = engine::scene::ObjectPool::find(kPoolName)) {
        // The body stays in the scene for `seconds`, 3 when run over and 2 when thrown off. If no
        // pool has that name, it is not taken back.
        pool->despawn(gameObject(), seconds);
    }
}

void ZombieDriver::playBloodEffectOnThisPosition() {
    if (engine::GameObject* blood = bloodFxObject.get(); blood != nullptr && bloodOn()) {
        playEffects(*blood);
    }
}

void ZombieDriver::playClimbUpAnimation() {
    const char* climb = nullptr;
    switch (climbDir) {
        case ClimbDirection::left:
            climb = pickOf("climb up the car left side", "climb up the car left side2");
            break;
        case ClimbDirection::right:
            climb = pickOf("climb up the car right side", "climb up the car right side2");
            break;
        case ClimbDirection::centre:
            climb = pickOf("climb up the car", "climb up the car2");
            break;
    }
    float climbLength = 0.0f;
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade(climb, 0.1f);
        // The climb time is the length of the animation's default clip, whichever climb clip was
        // picked. Without an Animation or that clip it stays 0.
        if (const engine::anim::AnimationClip* standard = anim->clip(anim->defaultClip())) {
            climbLength = standard->length;
        }
    }
    // With an attackRate of 3 and a climb time of 2, the window-hit clip starts after 2 seconds,
    // the first damage falls at 5 and the next at 8.
    m_damageRoutine = startRoutine(damageCarRepeatedly(attackRate + climbLength));
    startRoutine(startAttackAnimation(climbLength));
}

engine::Routine ZombieDriver::damageCarRepeatedly(float firstDelay) {
    co_await engine::WaitForSeconds{firstDelay};
    // isDead is tested after each wait and before each blow, so a zombie that died meanwhile does
    // no more damage.
    while (!isDead) {
        startDamagingCar();
        co_await engine::WaitForSeconds{attackRate};
    }
}

engine::Routine ZombieDriver::startAttackAnimation(float climbDelay) {
    co_await engine::WaitForSeconds{climbDelay};
    const char* hit = nullptr;
    // The side is read after the wait, from the member and not from a copy taken at the start.
    switch (climbDir) {
        case ClimbDirection::left:
            hit = pickOf("hit car left window", "hit car left window2");
            break;
        case ClimbDirection::right:
            hit = pickOf("hit car right window", "hit car right window2");
            break;
        case ClimbDirection::centre:
            hit = pickOf("hit car window", "hit car window2");
            break;
    }
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade(hit, 0.1f);
    }
}

void ZombieDriver::startDamagingCar() {
    DrivingLink::current().damageCar(attackDamage);
}

}  // namespace game
