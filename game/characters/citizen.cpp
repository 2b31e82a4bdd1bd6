/*
 * Drives a civilian through panic, captivity and death. Criminals take it captive or kill it
 * through takeYouselfHostage, surrenderYourself and killCitizen, while bullets come in through
 * OnHit and hitByBullet. Both ways of dying raise isDead, tell the registry and then report the
 * mission as lost. The two panic routines wait first, then test isDead again, since the citizen
 * may have been killed meanwhile, and only then stop what was running and set off. myCitizenState
 * ties the parts together: captivity writes it, and a later kill reads it.
 */
#include "game/characters/citizen.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/characters/blood_effects.h"
#include "game/characters/bullet_reading.h"
#include "game/characters/global_npc_holder.h"
#include "game/characters/mission_link.h"
#include "game/characters/path_master.h"

namespace game {

namespace {

constexpr float kDeathFade = 0.01f;

void tellRegistryCitizenDied() {
    if (GlobalNPCHolder* holder = GlobalNPCHolder::Instance()) {
        holder->citizenIsDead();
    }
}

}  // namespace

// A citizen without an Animation skips its clips, while the state changes around the call go
// ahead.
void Citizen::crossFade(const std::string& clip, float fade) {
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade(clip, fade);
    }
}

// Does nothing once isDead is set. That is why killCitizen and hitByBullet, which raise isDead
// first, call stopAllRoutines and stopEverything themselves.
void Citizen::stopStuff() {
    if (isDead) {
        return;
    }
    stopAllRoutines();
    stopEverything(false);
}

void Citizen::takeYouselfHostage(engine::Transform& criminal) {
    stopStuff();
    overrideControl();
    // killCitizen reads this state later to choose the hostage clip and message.
    myCitizenState = CitizenState::takenHostage;
    crossFade("being a hostage", 0.3f);
    transform().setRotation(criminal.rotation());
    if (engine::nav::NavAgent* agent = navAgent.get()) {
        agent->stop();
        // The hostage is held off the mesh against the captor; the agent must not drag it back.
        agent->updatePosition = false;
    }
    // The offset runs along the captor's own axes, so the hostage ends up at the same side
    // whichever way the captor faces: 0.162 right and 0.16 forward, about 0.23 units away, and
    // 0.08 lower.
    transform().setPosition(criminal.position() + criminal.right() * 0.162f + criminal.forward() * 0.16f -
                            criminal.up() * 0.08f);
}

void Citizen::surrenderYourself(engine::Transform& criminal) {
    stopStuff();
    overrideControl();
    myCitizenState = CitizenState::beingRobbed;
    crossFade("hands up", 0.3f);
    glm::vec3 at = criminal.position();
    // Looking at the robber's x and z but at the citizen's own height turns the body without
    // tilting it.
    transform().lookAt({at.x, transform().position().y, at.z});
    // This must follow lookAt, because forward now points at the robber. The step is 4 units
    // directly away from it, so a citizen 1 unit off ends up 5 units off.
    glm::vec3 back = transform().position() - transform().forward() * 4.0f;
    if (engine::nav::NavAgent* agent = navAgent.get()) {
        agent->warp(back);
    } else {
        transform().setPosition(back);
    }
}

// The flag is ignored; myCitizenState decides how the citizen dies. isDead goes up first so that
// later hits and waiting panic routines, which test it, back off.
void Citizen::killCitizen(bool) {
    isDead = true;
    stopAllRoutines();
    stopEverything(true);
    std::string message;
    switch (myCitizenState) {
        case CitizenState::beingRobbed:
            playRobbingDeathAnimation();
            message = "Citizen Robbed and Killed";
            break;
        case CitizenState::takenHostage:
            playHostageDeathAnimation();
            message = "Hostage Killed";
            break;
        // Covers a citizen with no captor, whether calm or in either kind of panic.
        default:
            playRandomDeathAnimation();
            message = "A citizen was killed";
            break;
    }
    tellRegistryCitizenDied();
    MissionLink::current().missionEnded(*this, false, message);
}

void Citizen::playHostageDeathAnimation() {
    crossFade("death head right", kDeathFade);
}

void Citizen::playRobbingDeathAnimation() {
    crossFade("death chest front", kDeathFade);
}

// Goes through the clips in their stored order and gives each fitting one about a 3 in 10 chance.
// Earlier clips are therefore favoured: the first gets 30%, the second 21%. With five fitting
// clips, about 17% of deaths (0.7 to the fifth power) play none.
void Citizen::playRandomDeathAnimation() {
    engine::anim::Animation* anim = myAnim.get();
    if (anim == nullptr) {
        return;
    }
    for (const engine::anim::AnimationState& state : anim->states()) {
        const std::string& name = state.name();
        // "death chest front" passes, while "death duck chest front" is left out.
        if (name.find("death") == std::string::npos || name.find("duck") != std::string::npos) {
            continue;
        }
        if (engine::Random::range(1, 100) > 70) {
            anim->crossFade(name, kDeathFade);
            return;
        }
    }
}

void Citizen::OnHit(const engine::physics::RaycastHit& hit, AS_Bullet& bullet) {
    hitByBullet(hit, bulletDamage(bullet), bulletRotation(bullet));
}

void Citizen::hitByBullet(const engine::physics::RaycastHit& hit, int damage, glm::quat rotation) {
    // A body takes no more hits, so a second bullet cannot report the same death again.
    if (isDead) {
        return;
    }
    hitPoints -= damage;
    engine::physics::Collider* part = hit.collider.get();
    // Exactly 0 is fatal: 40 points less 40 damage kills. A survivor only shows blood and keeps
    // its state.
    if (hitPoints <= 0) {
        isDead = true;
        stopAllRoutines();
        engine::nav::NavAgent* agent = navAgent.get();
        if (agent != nullptr && agent->hasPath()) {
            stopEverything(false);
        }
        if (agent != nullptr) {
            agent->stop();
        }
        // A hit without a collider gives an empty name, which matches no body part, so no death
        // clip starts.
        playAppropriateAnimation(part != nullptr ? part->gameObject().name() : std::string(),
                                 getBulletDirection(rotation));
        tellRegistryCitizenDied();
        MissionLink::current().missionEnded(*this, false, "A Citizen was killed in the cross fire");
    }
    playBloodEffectOnThisPosition(hit.point, part != nullptr ? &part->transform() : nullptr);
}

BulletDirection Citizen::getBulletDirection(const AS_Bullet& bullet) const {
    return getBulletDirection(bulletRotation(bullet));
}

BulletDirection Citizen::getBulletDirection(glm::quat rotation) const {
    // A quaternion and its negative are the same rotation, hence abs. The clamp stops rounding
    // from pushing the value past 1, where acos gives NaN.
    float cosHalf = glm::clamp(std::abs(glm::dot(transform().rotation(), rotation)), 0.0f, 1.0f);
    // The dot product is the cosine of half the angle. A value of 0.7071 gives 90 degrees and so
    // left; 0.4 gives about 133 and so front.
    float angle = glm::degrees(2.0f * std::acos(cosHalf));
    return angle < 120.0f ? BulletDirection::left : BulletDirection::front;
}

// Names must match exactly, and other names play nothing. Any direction except left uses the front
// clips for chest and head; limbs ignore the direction.
void Citizen::playAppropriateAnimation(const std::string& name, BulletDirection direction) {
    bool fromLeft = direction == BulletDirection::left;
    if (name == "criminal_citizen:Chest") {
        crossFade(fromLeft ? "death chest back" : "death chest front", kDeathFade);
    } else if (name == "criminal_citizen:Head") {
        crossFade(fromLeft ? "death head left" : "death head front", kDeathFade);
        // hitByBullet comes here only on the killing hit, so a survived head wound is not counted.
        MissionLink::current().countHeadShot();
    } else if (name == "criminal_citizen:LBicep" || name == "criminal_citizen:LForearm") {
        crossFade("death arm left", kDeathFade);
    } else if (name == "criminal_citizen:RBicep" || name == "criminal_citizen:RForearm") {
        crossFade("death arm right", kDeathFade);
    } else if (name == "criminal_citizen:LThigh" || name == "criminal_citizen:LShin") {
        crossFade("death leg left", kDeathFade);
    } else if (name == "criminal_citizen:RThigh" || name == "criminal_citizen:RShin") {
        crossFade("death leg right", kDeathFade);
    }
}

void Citizen::playBloodEffectOnThisPosition(glm::vec3 pos, engine::Transform* newFather) {
    showBloodAt(bloodFxObject.get(), pos, newFather);
}

engine::Routine Citizen::runAwayAfterTime(float time) {
    if (isDead) {
        co_return;
    }
    if (engine::nav::NavAgent* agent = navAgent.get(); agent != nullptr && agent->hasPath()) {
        agent->stop();
    }
    crossFade("scare", 0.3f);
    co_await engine::WaitForSeconds{time};
    co_await yieldTillUnpaused();
    if (isDead) {
        co_return;
    }
    // Stopping this citizen's routines ends this one too, once the rest of this step has run.
    stopStuff();
    overrideControl();
    // Replaces a captive state, so a kill from now on uses the general death and message.
    myCitizenState = CitizenState::runningScaredToPoint;
    PathMaster* paths = PathMaster::Instance();
    // Without a path master or a scare point the target is null: the old path is still cleared,
    // but no new destination is set.
    engine::GameObject* scare = paths != nullptr ? paths->getMeScarePoint(transform().position()) : nullptr;
    currentMovementTarget = scare;
    enemyMovementStyle = NPCDefaultMovementStyle::run;
    moveAnimName = "run";
    checkAndSetRunSpeed();
    playMovingAnimation();
    if (engine::nav::NavAgent* agent = navAgent.get()) {
        // takeYouselfHostage turned this flag off. The warp has to come before it is turned on
        // again, or the body would follow an agent left at another place.
        if (!agent->updatePosition) {
            // A released hostage takes up the walk from where it was held.
            agent->warp(transform().position());
            agent->updatePosition = true;
        }
        agent->resetPath();
        if (scare != nullptr) {
            agent->setDestination(scare->transform().position());
        }
        agent->resume();
    }
}

engine::Routine Citizen::runInCircles(float time) {
    co_await engine::WaitForSeconds{time};
    co_await yieldTillUnpaused();
    // A dead citizen stays where it fell.
    if (isDead || myCitizenState == CitizenState::runningScaredInArea) {
        co_return;
    }
    stopStuff();
    overrideControl();
    engine::nav::NavAgent* agent = navAgent.get();
    if (agent != nullptr && agent->hasPath()) {
        agent->stop();
    }
    myCitizenState = CitizenState::runningScaredInArea;
    PathMaster* paths = PathMaster::Instance();
    engine::GameObject* scare = nullptr;
    if (paths != nullptr) {
        scare = doesFollowRandomRunAwayPath ? paths->getMeScarePath(true, 0)
                                            : paths->getMeScarePath(false, fixedRunAwayPathNumber);
    }
    currentMovementTarget = scare;
    if (agent != nullptr && scare != nullptr) {
        agent->setDestination(scare->transform().position());
    }
    enemyMovementStyle = NPCDefaultMovementStyle::run;
    moveAnimName = "run";
    if (agent != nullptr) {
        // A short burst: the raise is not remembered as the normal speed.
        agent->speed *= 1.2f;
    }
    playMovingAnimation();
}

}  // namespace game
