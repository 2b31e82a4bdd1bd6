/*
 * Runs a criminal from its walk, through the crime at the path's end, to flight, return fire or
 * death. navigationTargetReached turns criminalBehaviour into a state and starts the matching
 * crime, and doActionAfterTime later carries out the kill or the getaway. Heard shots and the
 * repeated vision sweep can break in: they call takeOver to end the running routines and then
 * start a new one. myCriminalState decides which of these steps may happen, and firingAt passes
 * the target between them. onFrame keeps the aim turned and starts the after-effects of a death
 * that hitByBullet has recorded.
 */
#include "game/characters/criminal.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/effects/particle_effect.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/characters/blood_effects.h"
#include "game/characters/bullet_reading.h"
#include "game/characters/citizen.h"
#include "game/characters/combat_link.h"
#include "game/characters/criminal_tracking.h"
#include "game/characters/game_layers.h"
#include "game/characters/global_npc_holder.h"
#include "game/characters/mission_link.h"
#include "game/characters/path_master.h"
#include "game/data/constants.h"
#include "game/data/level_meta.h"

namespace game {

namespace {

constexpr float kCrossFade = 0.3f;
constexpr float kDeathFade = 0.1f;
constexpr float kMessageSeconds = 5.0f;
constexpr const char* kCaution = "CAUTION";
constexpr const char* kCriminalsName = "criminals";
constexpr const char* kPlayerTag = "Player";
constexpr float kLineOfFireReach = 1000.0f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

Criminal::Criminal() {
    npcType = NPCType::criminal;
}

// Creation -----------------------------------------------------------------------------------------

void Criminal::awake() {
    NPC::awake();
    engine::Transform* chest = transform().find(kChestPath);
    // With no chest bone _refGameObj stays empty, and RepositionShadow then leaves the shadow
    // where it is.
    if (chest == nullptr) {
        return;
    }
    // Without its reference point the chest bone itself is where the body lies.
    engine::Transform* reference = chest->find(kChestReference);
    _refGameObj = &(reference != nullptr ? *reference : *chest).gameObject();
}

void Criminal::onCreated() {
    NPC::onCreated();
    // A player or camera that is already set is kept; the lookups only fill gaps.
    if (!player) {
        player = engine::Engine::current().findWithTag(kPlayerTag);
    }
    if (!playerCam) {
        playerCam = CombatLink::current().scopeCamera();
    }
    assignWeapons();
    setAnimeNames();
    criminalShadow = transform().find("shadow");
    CriminalTracking* tracking = CriminalTracking::Instance();
    // The count and the list belong together: hitByBullet takes this criminal out of both when it
    // dies.
    tracking->criminalsAlive += 1;
    tracking->criminalsInScene.emplace_back(this);
}

// Mission start and the path ------------------------------------------------------------------------

void Criminal::Init() {
    NPC::Init();
    startRoutine(doSomeWatchin());
    int levelNumber = 0;
    // With no selected level the number stays 0 and the time is only clamped.
    if (const LevelMeta* level = MissionLink::current().selectedLevel()) {
        levelNumber = level->LevelInfo().levelNumber;
    }
    // Later missions shoot back sooner.
    searchAnimationTime =
        std::clamp(searchAnimationTime - 0.08f * static_cast<float>(levelNumber), 1.5f, 3.0f);
}

bool Criminal::isRandomShooter() const {
    return criminalBehaviour == CriminalDestinationBehaviour::randomShooting;
}

// navigationTargetReached starts a crime only from the state `nothing`, so this reset makes the
// criminal ready for its next stop.
void Criminal::startedMovingAgain() {
    myCriminalState = CriminalState::nothing;
}

void Criminal::RandomlyStoppedForSeconds(float stoppedForSeconds) {
    NPC::RandomlyStoppedForSeconds(stoppedForSeconds);
    if (criminalBehaviour == CriminalDestinationBehaviour::randomShooting) {
        startRoutine(runAimAnimation());
    }
}

// Touching the scare point chosen by runAwayAfterTime while fleeing loses the mission. The
// isInControl test leaves out a robber who walks off after an undisturbed robbery, which is
// treated as at any waypoint. Contacts that don't count as an escape go on to NPC.
void Criminal::onWaypointContact(engine::physics::Collider& other) {
    if (!isInControl && myCriminalState == CriminalState::runningAway &&
        &other.gameObject() == currentMovementTarget.get()) {
        stopAllRoutines();
        stopEverything(false);
        if (engine::nav::NavAgent* agent = navAgent.get()) {
            agent->stop();
        }
        MissionLink::current().missionEnded(*this, false, "Target Escaped");
        return;
    }
    NPC::onWaypointContact(other);
}

void Criminal::navigationTargetReached(engine::physics::Collider&, float) {
    // A criminal that is already committing a crime, fleeing or fighting ignores its arrival, so
    // no second crime starts on top of the first.
    if (isDead || myCriminalState != CriminalState::nothing) {
        return;
    }
    switch (criminalBehaviour) {
        case CriminalDestinationBehaviour::randomShooting:
        case CriminalDestinationBehaviour::randomShootingAtSomething: {
            myCriminalState = CriminalState::randomlyshooting;
            // getFiringTarget also stores its choice in firingAt, which onFrame uses to keep the
            // criminal turned to the target.
            if (engine::GameObject* target = getFiringTarget()) {
                customLookAt(target->transform().position(), kUp);
            }
            startRoutine(runAimAnimation());
            float aiming = engine::Random::range(randomShootingAimingTimeMin, randomShootingAimingTimeMax);
            startRoutine(criminalBehaviour == CriminalDestinationBehaviour::randomShooting
                             ? randomShootAtCitizens(aiming)
                             : randomShootAtSomething(aiming));
            // Runs alongside the shooting. For randomShooting it ends in the death of the citizen
            // held in firingAt; for randomShootingAtSomething doActionAfterTime has no case, so
            // the timer passes without effect.
            startRoutine(doActionAfterTime(criminalDoesBehaviourForTime));
            break;
        }
        case CriminalDestinationBehaviour::takingHostage:
            // Must be set before the routine starts, because takeCitizenHostage returns at once in
            // any other state. robCitizen makes the same demand below.
            myCriminalState = CriminalState::takingHostage;
            startRoutine(takeCitizenHostage());
            break;
        case CriminalDestinationBehaviour::robbing:
            myCriminalState = CriminalState::robbing;
            startRoutine(robCitizen());
            break;
        case CriminalDestinationBehaviour::endGame:
            myCriminalState = CriminalState::nothing;
            // Here arrival itself loses the mission, so the routines are stopped before the end is
            // reported.
            stopAllRoutines();
            stopEverything(false);
            if (engine::nav::NavAgent* agent = navAgent.get()) {
                agent->stop();
            }
            MissionLink::current().missionEnded(*this, false, "Target out of sight");
            break;
        case CriminalDestinationBehaviour::nothing:
            break;
    }
}

// Chooses the target and remembers it in firingAt. A random shooter gets the citizen nearest at
// this moment, or none, so repeated calls may change the target. With randomShootingAtSomething
// the target already in firingAt is kept.
engine::GameObject* Criminal::getFiringTarget() {
    if (criminalBehaviour == CriminalDestinationBehaviour::randomShooting) {
        const GlobalNPCHolder* holder = GlobalNPCHolder::Instance();
        Citizen* nearest = holder != nullptr ? holder->getMeClosestCitizen(transform().position()) : nullptr;
        firingAt = nearest != nullptr ? &nearest->gameObject() : nullptr;
    }
    // A hostage-taker's or robber's victim is the end of its path.
    if (criminalBehaviour != CriminalDestinationBehaviour::randomShootingAtSomething &&
        (myCriminalState == CriminalState::takingHostage || myCriminalState == CriminalState::robbing)) {
        firingAt = currentMovementTarget;
    }
    return firingAt.get();
}

// Gives nullptr both when there is no target and when the target is no citizen; callers then leave
// out the victim's part and carry on.
Citizen* Criminal::firingAtCitizen() const {
    engine::GameObject* target = firingAt.get();
    return target != nullptr ? target->getComponent<Citizen>() : nullptr;
}

engine::Routine Criminal::takeCitizenHostage() {
    if (myCriminalState != CriminalState::takingHostage) {
        co_return;
    }
    firingAt = currentMovementTarget;
    // The hostage takes its place from the captor's present heading. The captor turns only
    // afterwards, so swapping the two steps would put the hostage somewhere else.
    if (Citizen* hostage = firingAtCitizen()) {
        hostage->takeYouselfHostage(transform());
    }
    if (engine::GameObject* target = firingAt.get()) {
        customLookAt(target->transform().position(), kUp);
    }
    runTakeHostageAnimation();
    startRoutine(doActionAfterTime(criminalDoesBehaviourForTime));
}

engine::Routine Criminal::robCitizen() {
    if (myCriminalState != CriminalState::robbing) {
        co_return;
    }
    // In the state `robbing` this puts the end of the path into firingAt, which firingAtCitizen
    // needs further down.
    if (engine::GameObject* target = getFiringTarget()) {
        customLookAt(target->transform().position(), kUp);
    }
    runRobbingAnimation();
    if (Citizen* victim = firingAtCitizen()) {
        victim->surrenderYourself(transform());
    }
    // The countdown starts before the wait for the clip, so both run side by side.
    startRoutine(doActionAfterTime(criminalDoesBehaviourForTime));
    const engine::anim::Animation* anim = myAnim.get();
    const engine::anim::AnimationClip* rob = anim != nullptr ? anim->clip("rob") : nullptr;
    // Waits a tenth of the clip before the weapon appears: a 5 second clip gives 0.5 seconds, and
    // a missing clip gives no wait beyond the pause check.
    co_await engine::WaitForSeconds{rob != nullptr ? rob->length / 10.0f : 0.0f};
    co_await yieldTillUnpaused();
    if (weapons.size() > 1 && weapons[1]) {
        weapons[1]->setActive(true);
    }
}

// Follows criminalBehaviour and not the current state. takeOver cancels a pending countdown, which
// is how a heard shot can prevent the kill or bring it forward.
engine::Routine Criminal::doActionAfterTime(float time) {
    co_await engine::WaitForSeconds{time};
    co_await yieldTillUnpaused();
    switch (criminalBehaviour) {
        case CriminalDestinationBehaviour::randomShooting:
        case CriminalDestinationBehaviour::takingHostage:
            // playerShotAtYou has no case for this state, so shots heard from here on change
            // nothing.
            myCriminalState = CriminalState::killingCitizen;
            if (Citizen* victim = firingAtCitizen()) {
                victim->killCitizen(false);
            }
            break;
        case CriminalDestinationBehaviour::robbing:
            if (criminalBehaviourAfterRobbing == CriminalBehaviourAfterRobbingCitizen::killCitizen) {
                myCriminalState = CriminalState::killingCitizen;
                runShootAnimation();
                // The bullet need not strike: killCitizen below settles the victim's death
                // directly.
                fireBullet();
                if (Citizen* victim = firingAtCitizen()) {
                    victim->killCitizen(false);
                }
            } else {
                // The robber stays in control: at the scare point it stands as at any waypoint.
                if (Citizen* victim = firingAtCitizen()) {
                    // Started on the victim, so the routine belongs to it and goes on even if this
                    // criminal's routines are stopped.
                    victim->startRoutine(victim->runAwayAfterTime(0.3f));
                }
                startRoutine(runAwayAfterTime(0.2f));
            }
            break;
        default:
            break;
    }
}

// Reactions ------------------------------------------------------------------------------------------

bool Criminal::isTutorialMission() const {
    const LevelMeta* level = MissionLink::current().selectedLevel();
    return level != nullptr && level->LevelInfo().isTutorialLevel;
}

void Criminal::caution(const std::string& text) {
    MissionLink::current().showYellowMessageForTime(*this, kCaution, text, kMessageSeconds);
}

// Ends the caller's own routine too, once its current step is over. Callers must therefore start
// the follow-up after this call, since an earlier one would be stopped as well, and must not wait
// for anything afterwards.
void Criminal::takeOver() {
    stopAllRoutines();
    stopEverything(false);
    overrideControl();
}

void Criminal::playerShotHeard(glm::vec3 firePosition) {
    startRoutine(playerShotAtYou(firePosition));
}

// Reacts to a shot after a delay. Death and running are tested both before and after it, because
// either can come about during the wait, and the state is read only afterwards, so the answer fits
// what the criminal is doing by then.
engine::Routine Criminal::playerShotAtYou(glm::vec3 firePosition) {
    if (isTutorialMission() || isDead || enemyMovementStyle == NPCDefaultMovementStyle::run ||
        myCriminalState == CriminalState::runningAway) {
        co_return;
    }
    co_await engine::WaitForSeconds{criminalReactionTimeWhenShotAt};
    co_await yieldTillUnpaused();
    if (isDead || enemyMovementStyle == NPCDefaultMovementStyle::run) {
        co_return;
    }
    switch (myCriminalState) {
        case CriminalState::takingHostage:
            takeOver();
            // takeOver has cancelled the longer countdown, so the hostage is killed now and only
            // once.
            startRoutine(doActionAfterTime(0.0f));
            break;
        case CriminalState::robbing:
            // Cancels the robbery's countdown, so that even a robber set to kill runs off and lets
            // the victim flee.
            takeOver();
            startRoutine(runAwayAfterTime(0.5f));
            if (Citizen* victim = firingAtCitizen()) {
                victim->startRoutine(victim->runAwayAfterTime(0.3f));
            }
            break;
        case CriminalState::nothing:
            if (criminalBehaviour == CriminalDestinationBehaviour::takingHostage ||
                criminalBehaviour == CriminalDestinationBehaviour::robbing) {
                takeOver();
                startRoutine(runAwayAfterTime(3.0f));
                // The crime has not begun, so firingAt may hold no citizen; the criminal then
                // flees alone.
                if (Citizen* victim = firingAtCitizen()) {
                    victim->startRoutine(victim->runAwayAfterTime(0.3f));
                }
            } else if (criminalBehaviour == CriminalDestinationBehaviour::randomShooting ||
                       contains(engine::Engine::current().activeScene().name(), "Tutorial")) {
                break;
            } else if (!isArmedWithBigGun) {
                takeOver();
                startRoutine(runAwayAfterTime(3.0f));
            } else if (checkIfBulletLandedCloseEnough(firePosition)) {
                // The search has to finish before takeOver, which would end this routine at its
                // next wait.
                co_await moveToGetClearShotOfPlayer();
                takeOver();
                startRoutine(startShootingAtPlayer(searchAnimationTime));
            }
            break;
        default:
            break;
    }
}

bool Criminal::checkIfBulletLandedCloseEnough(glm::vec3 bulletLandPos) {
    // The limit is twice the vision radius, height included: with a radius of 5, a bullet 9.9
    // units away alerts and one at 10 does not. The warning appears only in the first case.
    if (glm::distance(bulletLandPos, transform().position()) >= 2.0f * visionRadius) {
        return false;
    }
    caution("TARGETS ARE ALERT NOW");
    return true;
}

// Collects what a sphere meets when pushed ahead from one radius in front of the criminal, so that
// its rear edge begins at the criminal. With radius 3 and distance 20 the centre travels from 3 to
// 23 units and the view reaches 26.
std::vector<engine::physics::RaycastHit> Criminal::sweepVision() const {
    engine::physics::PhysicsWorld& world = engine::physics::PhysicsWorld::get();
    glm::vec3 ahead = transform().forward();
    glm::vec3 origin = transform().position() + ahead * visionRadius;
    std::vector<engine::physics::RaycastHit> hits =
        world.sphereCastAll(origin, visionRadius, ahead, visionDistance, GameLayers::kDummyMask);
    // The swept sphere starts inside the nearest stretch of the view; the sweep misses volumes it
    // starts in that lie behind its centre, so those are added as seen at distance 0.
    for (engine::physics::Collider* inside :
         world.overlapSphere(origin, visionRadius, GameLayers::kDummyMask)) {
        // A collider found by both queries is kept once, with the distance the sweep measured.
        bool listed = std::any_of(hits.begin(), hits.end(), [inside](const engine::physics::RaycastHit& h) {
            return h.collider.get() == inside;
        });
        if (!listed) {
            engine::physics::RaycastHit hit;
            hit.collider = inside;
            hit.point = inside->closestPoint(origin);
            hit.normal = -ahead;
            hits.push_back(hit);
        }
    }
    return hits;
}

// Looks every 2 seconds for a comrade who is dead or already shooting at the player, and joins the
// fight on finding one. Once this criminal is dead or running the loop ends for good and does not
// resume by itself.
engine::Routine Criminal::doSomeWatchin() {
    for (;;) {
        if (isDead || enemyMovementStyle == NPCDefaultMovementStyle::run ||
            myCriminalState == CriminalState::runningAway) {
            co_return;
        }
        std::vector<engine::physics::RaycastHit> hits = sweepVision();
        // The nearest comes first; colliders added by the overlap query, at distance 0, lead the
        // list.
        std::sort(hits.begin(), hits.end(),
                  [](const auto& a, const auto& b) { return a.distance < b.distance; });
        for (const engine::physics::RaycastHit& hit : hits) {
            engine::GameObject* seen = hit.gameObject();
            // The collider sits on a child object, so the Criminal is looked for on its parent,
            // which must bear the expected name.
            engine::Transform* holder = seen != nullptr ? seen->transform().parent() : nullptr;
            if (holder == nullptr || holder->gameObject().name() != kCriminalsName) {
                continue;
            }
            const Criminal* comrade = holder->gameObject().getComponent<Criminal>();
            // Calm, living comrades are passed over, and a criminal that is itself dead or already
            // shooting at the player does not react.
            if (comrade == nullptr ||
                !(comrade->isDead || comrade->myCriminalState == CriminalState::shootingPlayer) || isDead ||
                myCriminalState == CriminalState::shootingPlayer) {
                continue;
            }
            co_await moveToGetClearShotOfPlayer();
            // Taking over ends this sweep too.
            takeOver();
            startRoutine(startShootingAtPlayer(searchAnimationTime));
            co_return;
        }
        co_await engine::WaitForSeconds{2.0f};
        co_await yieldTillUnpaused();
    }
}

// Walks the path again from its start, at a run, until the player can be hit, and returns to the
// caller only then. The walk is still going at that point; the caller's takeOver stops it.
engine::Routine Criminal::moveToGetClearShotOfPlayer() {
    if (myCriminalState == CriminalState::findingClearShot) {
        co_return;
    }
    myCriminalState = CriminalState::findingClearShot;
    // While this style is set, playerShotAtYou ignores further shots and a separate watching loop
    // ends at its next round.
    enemyMovementStyle = NPCDefaultMovementStyle::run;
    moveAnimName = "run";
    checkAndSetRunSpeed();
    playIdleAnimation();
    if (!targetObjects.empty()) {
        currentMovementTarget = targetObjects.front();
    }
    startFollowingRoutine = startRoutine(startFollowingPath(0.0f));
    // There is no time limit. Without a player or a muzzle the line of fire is never open, and the
    // wait lasts until the routines are stopped.
    co_await hasGotClearShot();
    // The style goes back to walking; the raised agent speed stays.
    enemyMovementStyle = NPCDefaultMovementStyle::walk;
}

bool Criminal::playerInLineOfFire() const {
    const engine::GameObject* target = player.get();
    // The sniper muzzle is preferred when there is one.
    const engine::Transform* muzzle = gunPointSniper ? gunPointSniper.get() : gunPoint.get();
    if (target == nullptr || muzzle == nullptr) {
        return false;
    }
    glm::vec3 from = muzzle->position();
    glm::vec3 towards = target->transform().position() - from;
    // A zero vector has no direction and cannot be normalized.
    if (glm::length(towards) <= 0.0f) {
        return false;
    }
    // Trigger volumes (waypoints, vision volumes) block no shot, and the criminal's own body is behind
    // its gun.
    std::vector<engine::physics::RaycastHit> hits = engine::physics::PhysicsWorld::get().raycastAll(
        from, glm::normalize(towards), kLineOfFireReach, engine::Layers::kAll,
        engine::physics::QueryTriggers::Ignore);
    // The order matters because the loop judges by the nearest foreign object alone: a wall at 10
    // units hides a player at 30.
    std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    for (const engine::physics::RaycastHit& hit : hits) {
        const engine::GameObject* struck = hit.gameObject();
        if (struck == nullptr || struck->transform().isChildOf(transform())) {
            continue;
        }
        // The first object outside the criminal's own body decides, whatever lies behind it.
        return struck->tag() == kPlayerTag;
    }
    return false;
}

// Tests at once, then about every 0.2 seconds. After success it still lets one frame pass before
// the caller goes on.
engine::Routine Criminal::hasGotClearShot() {
    while (!playerInLineOfFire()) {
        co_await engine::WaitForSeconds{0.2f};
        co_await yieldTillUnpaused();
    }
    co_await engine::NextFrame{};
}

engine::Routine Criminal::runAwayAfterTime(float time) {
    crossFade("scare", kCrossFade);
    co_await engine::WaitForSeconds{time};
    co_await yieldTillUnpaused();
    caution("TARGET IS RUNNING AWAY");
    myCriminalState = CriminalState::runningAway;
    const PathMaster* paths = PathMaster::Instance();
    engine::GameObject* scarePoint =
        paths != nullptr ? paths->getMeScarePoint(transform().position()) : nullptr;
    // onWaypointContact compares what the criminal touches with this object, together with the
    // state set above, to recognise the escape.
    currentMovementTarget = scarePoint;
    // A criminal already running keeps its speed and clip names.
    if (enemyMovementStyle != NPCDefaultMovementStyle::run) {
        enemyMovementStyle = NPCDefaultMovementStyle::run;
        setAnimeNames();
        checkAndSetRunSpeed();
    }
    playMovingAnimation();
    // With no scare point the agent's route is left as it was.
    if (engine::nav::NavAgent* agent = navAgent.get(); agent != nullptr && scarePoint != nullptr) {
        agent->resetPath();
        agent->setDestination(scarePoint->transform().position());
        agent->resume();
    }
}

// Hits and death -------------------------------------------------------------------------------------

void Criminal::OnHit(const engine::physics::RaycastHit& hit, AS_Bullet& bullet) {
    hitByBullet(hit, game::bulletDamage(bullet), bulletRotation(bullet));
}

void Criminal::hitByBullet(const engine::physics::RaycastHit& hit, int damage, glm::quat rotation) {
    // Keeps one criminal from being taken off the alive count twice.
    if (isDead) {
        return;
    }
    hitPoints -= damage;
    npcTargetedGetNormalSpeed();
    engine::physics::Collider* part = hit.collider.get();
    // With 100 points, 100 damage kills, while 99 leaves 1 point and shows the warning instead.
    if (hitPoints < 1) {
        if (engine::effects::LineRenderer* line = laserLineRenderer.get()) {
            if (engine::GameObject* dot = laserInstancePoint.get()) {
                dot->setActive(false);
            }
            line->setEnabled(false);
        }
        isDead = true;
        if (engine::scene::TargetIndicator* marker = navElement.get()) {
            marker->setEnabled(false);
        }
        // The hit is stored for onFrame, which starts the shadow and blood pool routines. Started
        // here, ahead of stopAllRoutines, they would be stopped again.
        tmpHit = hit;
        _justKilledThis = true;
        CriminalTracking* tracking = CriminalTracking::Instance();
        tracking->criminalsAlive -= 1;
        // The list is searched by identity, so only this criminal's entry goes.
        std::erase_if(tracking->criminalsInScene,
                      [this](const engine::Ref<NPC>& c) { return c.get() == this; });
        stopAllRoutines();
        stopEverything(true);
        playAppropriateAnimation(part != nullptr ? part->gameObject().name() : std::string(),
                                 getBulletDirection(rotation));
        if (GlobalNPCHolder* holder = GlobalNPCHolder::Instance()) {
            holder->criminalIsDead(std::string(Constants::getRandomSuccessString()));
        }
    } else {
        caution("TARGET SURVIVED THE SHOT");
    }
    playBloodEffectOnThisPosition(hit.point, part != nullptr ? &part->transform() : nullptr);
    // Reported for fatal and survived hits alike, and as null when the hit has no collider.
    MissionLink::current().setStruckPart(part != nullptr ? &part->gameObject() : nullptr);
}

BulletDirection Criminal::getBulletDirection(const AS_Bullet& bullet) const {
    return getBulletDirection(bulletRotation(bullet));
}

BulletDirection Criminal::getBulletDirection(glm::quat bulletRotation) const {
    return sideStruckFrom(transform().rotation(), bulletRotation);
}

// Builds the clip name from "death", an optional " duck" and the body part. A ducking criminal
// struck on the head from the left gets "death duck head left".
void Criminal::playAppropriateAnimation(const std::string& name, BulletDirection direction) {
    std::string suffix;
    if (name == "criminal_citizen:Chest") {
        // The chest has two clips, so left, right and back share " chest back".
        suffix = direction == BulletDirection::front ? " chest front" : " chest back";
    } else if (name == "criminal_citizen:Head") {
        switch (direction) {
            case BulletDirection::back:
                suffix = " head back";
                break;
            case BulletDirection::right:
                suffix = " head right";
                break;
            case BulletDirection::left:
                suffix = " head left";
                break;
            case BulletDirection::front:
                suffix = " head front";
                break;
        }
        // hitByBullet gets here only when the hit kills, so survived head wounds neither count nor
        // show the message.
        MissionLink::current().countHeadShot();
        MissionLink::current().showHeadShotMessage(*this);
    } else if (name == "criminal_citizen:LBicep" || name == "criminal_citizen:LForearm") {
        suffix = " arm left";
    } else if (name == "criminal_citizen:RBicep" || name == "criminal_citizen:RForearm") {
        suffix = " arm right";
    } else if (name == "criminal_citizen:LThigh" || name == "criminal_citizen:LShin") {
        suffix = " leg left";
    } else if (name == "criminal_citizen:RThigh" || name == "criminal_citizen:RShin") {
        suffix = " leg right";
    } else {
        // An unknown or empty part name starts no death clip.
        return;
    }
    std::string clip = "death";
    // Must be read before the cross-fade below replaces the playing clip.
    if (contains(GetCurrentPlayingClipName(), "duck")) {
        clip += " duck";
    }
    crossFade(clip + suffix, kDeathFade);
}

void Criminal::playBloodEffectOnThisPosition(glm::vec3 pos, engine::Transform* newFather) {
    showBloodAt(bloodFxObject.get(), pos, newFather);
}

// The collider is passed as a handle by value, so the routine keeps its own copy during the wait,
// whatever happens to tmpHit.
engine::Routine Criminal::makeBloodPool(engine::Ref<engine::physics::Collider> collidedWith) {
    if (!bloodOn()) {
        co_return;
    }
    co_await engine::WaitForSeconds{0.8f};
    co_await yieldTillUnpaused();
    // Both objects are fetched after the wait, since either may be gone by then.
    engine::GameObject* pool = bloodPoolFxObject.get();
    engine::physics::Collider* part = collidedWith.get();
    if (pool == nullptr || part == nullptr) {
        co_return;
    }
    pool->setActive(true);
    // Read after 0.8 seconds, so the pool goes where the struck part has come to be, not where the
    // bullet hit. The pool keeps its own height.
    glm::vec3 under = part->transform().position();
    pool->transform().setPosition({under.x, pool->transform().position().y, under.z});
    if (auto* effect = pool->getComponent<engine::effects::ParticleEffect>()) {
        effect->play();
    }
}

engine::Routine Criminal::RepositionShadow(float timer) {
    co_await engine::WaitForSeconds{timer};
    co_await yieldTillUnpaused();
    if (engine::GameObject* reference = _refGameObj.get()) {
        // The position is taken once, after the delay; the flag then tells onFrame to start
        // gliding the shadow there.
        _refPosition = reference->transform().position();
        _newShadowPosSet = true;
    }
}

// Every frame ------------------------------------------------------------------------------------------

void Criminal::customLookAt(glm::vec3 target, glm::vec3 axis) {
    // The target is taken at the criminal's own height, so the body turns without leaning.
    transform().lookAt({target.x, transform().position().y, target.z}, axis);
}

void Criminal::onFrame() {
    NPC::onFrame();
    // The target may move, so the criminal is turned towards it again each frame while it shoots.
    if (myCriminalState == CriminalState::randomlyshooting ||
        myCriminalState == CriminalState::shootingPlayer) {
        if (engine::GameObject* target = firingAt.get()) {
            customLookAt(target->transform().position(), kUp);
        }
    }
    if (laserLineRenderer && canUpdateLaser && !laserPosAlreadySet && gunPointSniper) {
        UpdateLaserPoint(gunPointSniper->position());
    }
    // The flag is cleared in the same frame, so each death starts these routines once.
    if (_justKilledThis) {
        startRoutine(RepositionShadow(0.4f));
        startRoutine(makeBloodPool(tmpHit.collider));
        _justKilledThis = false;
    }
    if (_newShadowPosSet) {
        if (engine::Transform* shadow = criminalShadow.get()) {
            glm::vec3 at = shadow->position();
            glm::vec3 to{_refPosition.x, at.y, _refPosition.z};
            // Covers a share of the remaining way: about 12% in a frame of 1/60 second, so the
            // shadow slows as it gets near. The cap of 1 prevents overshooting in frames longer
            // than 1/7 second.
            shadow->setPosition(glm::mix(at, to, std::min(7.0f * engine::Time::deltaTime(), 1.0f)));
        }
    }
    // The decisive-shot test runs for dead criminals too.
    CriminalTracking* tracking = CriminalTracking::Instance();
    // With one enemy left, 50 hit points and a player damage of 60 give -10, so the next shot
    // could finish it. 70 hit points leave 10, and the flag is not raised.
    if (tracking->OnlyOneEnemyLeft() && hitPoints - MissionLink::current().playerCurrentDmg() <= 0) {
        tracking->isDecisiveShot = true;
    }
}

}  // namespace game
