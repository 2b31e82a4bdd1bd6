/*
 * Drives a character through a cycle of waiting, walking and arriving. Creation picks models,
 * clips, hit points and the first waypoint; Init builds on that and starts startFollowingPath,
 * which sits out its delay and any mission pause, then sends the agent to currentMovementTarget.
 * Trigger contact with that target ends the leg, and on a looping path chooses the next waypoint
 * and starts the routine again. A random stop interrupts a leg the same way but keeps the target.
 * These steps share myNPCstate, isInControl, isDead and the routine handles.
 */
#include "game/characters/npc.h"

#include <algorithm>
#include <optional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/tween/transform_tweens.h"
#include "game/characters/global_npc_holder.h"
#include "game/characters/mission_link.h"
#include "game/characters/path_master.h"
#include "game/characters/target.h"
#include "game/data/level_meta.h"

namespace game {

namespace {

// Blend time passed to each crossFade call here; pauseNPC restores its clip with play instead,
// without a blend.
constexpr float kCrossFade = 0.3f;

// Matches whole scene names, so a renamed or added tutorial must be entered here or its criminals
// take their hit points from the selected level.
bool isTutorialScene(const std::string& name) {
    return name == "1-Tutorial-1" || name == "1-Tutorial-2" || name == "1-Tutorial-3";
}

// A reference with no object behind it is skipped, so the model and accessory lists may have empty
// slots.
void showObject(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.get()) {
        o->setActive(shown);
    }
}

}  // namespace

bool NPC::missionPaused() {
    return MissionLink::current().isPaused();
}

void NPC::onTriggerEnter(engine::physics::Collider& other) {
    onWaypointContact(other);
}

// Contact sets the state to idle, so staying inside the collider counts as one arrival until the
// character is moving again.
void NPC::onTriggerStay(engine::physics::Collider& other) {
    // A walk that restarts inside the waypoint's collider (a looping path of one waypoint, a random
    // stop right at the waypoint) never enters it again, so heading there while inside is arriving.
    if (myNPCstate == NPCState::moving) {
        onWaypointContact(other);
    }
}

void NPC::onCreated() {
    setAnimeNames();
    // Hiding every body has to come before showing the right ones; the other order would leave the
    // character invisible.
    gatherAllModels();
    asignCorrectModel();
    assignRandomAccessories();
    navAgent = gameObject().getComponent<engine::nav::NavAgent>();
    myAnim = gameObject().getComponent<engine::anim::Animation>();
    // Names the clip outright, so the character holds idle5 until Init fades to the idle clip
    // picked for it.
    playIdleAnimation("idle5");

    // Only criminals get their hit points here. The tutorial test comes first, so a tutorial
    // criminal has 1 even when a level is selected; otherwise criminalHp replaces the value set on
    // the character, and without a level or that entry the value stays.
    if (npcType == NPCType::criminal) {
        if (isTutorialScene(engine::Engine::current().activeScene().name())) {
            hitPoints = 1;
        } else if (const LevelMeta* level = MissionLink::current().selectedLevel()) {
            if (std::optional<std::int32_t> hp = level->Specs().criminalHp) {
                hitPoints = *hp;
            } else {
                engine::Log::warning("The mission's specs have no criminalHp; the criminal keeps " +
                                     std::to_string(hitPoints) + " hit points");
            }
        }
    }

    // A scene without a PathMaster adds no waypoints, and null results are dropped, so
    // targetObjects can stay empty. currentMovementTarget then keeps whatever it was set to.
    PathMaster* paths = PathMaster::Instance();
    auto append = [this](engine::GameObject* waypoint) {
        if (waypoint != nullptr) {
            targetObjects.emplace_back(waypoint);
        }
    };
    switch (pathType) {
        case NPCMovementBehaviour::loopingPath:
            if (paths != nullptr) {
                for (engine::GameObject* waypoint :
                     paths->getMeALoopingPath(randomlyPickAPath, fixedPathNumber)) {
                    append(waypoint);
                }
            }
            break;
        case NPCMovementBehaviour::singlePath:
            if (paths != nullptr) {
                append(paths->getMeSinglePathTarget(randomlyPickAPath, fixedPathNumber));
            }
            break;
        case NPCMovementBehaviour::idlePath:
            if (paths != nullptr) {
                append(paths->getMeIdlePoints(randomlyPickAPath, fixedPathNumber));
            }
            break;
        case NPCMovementBehaviour::followNPCPath:
            // The designer's currentMovementTarget is the object followed.
            return;
    }
    // New waypoints go to the back of the list, so one that was already in targetObjects stays
    // first and becomes the starting target.
    if (!targetObjects.empty()) {
        currentMovementTarget = targetObjects.front();
    }
}

// Runs again with each idle change of a non-criminal, so the idle clip can differ from one stop to
// the next. Only the running style touches moveAnimName; a walker keeps the name it has.
void NPC::setAnimeNames() {
    if (enemyMovementStyle == NPCDefaultMovementStyle::run) {
        moveAnimName = "run";
    }
    if (pathType == NPCMovementBehaviour::idlePath) {
        idleAnimName = "idle5";
    } else {
        idleAnimName = "idle" + std::to_string(engine::Random::range(1, 5));
    }
}

void NPC::gatherAllModels() {
    for (const auto& model : citizens) {
        showObject(model, false);
    }
    for (const auto& model : criminals) {
        showObject(model, false);
    }
}

void NPC::asignCorrectModel() {
    showBodyModel(npcType == NPCType::criminal ? criminals : citizens);
}

void NPC::assignRandomAccessories() {
    if (accessories.empty()) {
        return;
    }
    // The index fits the list because the integer range leaves out its upper bound: three
    // accessories give 0, 1 or 2.
    int index = engine::Random::range(0, static_cast<int>(accessories.size()));
    showObject(accessories[static_cast<std::size_t>(index)], true);
}

// Needs onCreated to have run, as the speed step uses the agent, the Animation and moveAnimName
// found there. The handle is kept so that a waypoint contact or random stop can cancel the pending
// start.
void NPC::Init() {
    checkAndSetRunSpeed();
    playIdleAnimation();
    startFollowingRoutine = startRoutine(startFollowingPath(startingDelay));
}

// Multiplies the agent's speed in place, so another call would scale it again. A running citizen
// with agent speed 2 and a factor of 0.8 ends at 2 * 2.5 * 0.8 = 4. Without an agent the stored
// speed is left alone.
void NPC::checkAndSetRunSpeed() {
    engine::nav::NavAgent* agent = navAgent.get();
    if (agent == nullptr) {
        return;
    }
    if (enemyMovementStyle == NPCDefaultMovementStyle::run) {
        agent->speed *= 2.5f;
    }
    if (npcType == NPCType::citizen) {
        float factor = engine::Random::range(0.7f, 1.1f);
        agent->speed *= factor;
        // The move clip takes the same random factor as the agent, which keeps the steps in
        // proportion to the ground covered.
        if (engine::anim::Animation* anim = myAnim.get()) {
            if (engine::anim::AnimationState* move = anim->state(moveAnimName)) {
                move->setSpeed(move->speed() * factor);
            }
        }
    }
    speed = agent->speed;
}

// The name is picked before the fade: criminals through their armed-pose hook, others through
// setAnimeNames.
void NPC::playIdleAnimation() {
    if (npcType == NPCType::criminal) {
        setRandomIdleArmedAnimAndDuck();
    } else {
        setAnimeNames();
    }
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade(idleAnimName, kCrossFade);
    }
}

void NPC::playIdleAnimation(const std::string& animName) {
    if (npcType == NPCType::criminal) {
        setRandomIdleArmedAnimAndDuck();
    } else {
        setAnimeNames();
    }
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade(animName, kCrossFade);
    }
}

void NPC::playMovingAnimation() {
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade(moveAnimName, kCrossFade);
    }
    // RandomlyStoppedForSeconds and arrival stop the agent, so a new destination alone is not
    // relied on to set it walking again.
    if (engine::nav::NavAgent* agent = navAgent.get(); agent != nullptr && agent->isStopped()) {
        agent->resume();
    }
}

// Serves the first start, the next leg of a loop and the end of a random stop alike; they differ
// only in the delay and in the target set beforehand.
engine::Routine NPC::startFollowingPath(float delay) {
    if (!isInControl || isDead) {
        co_return;
    }
    runawayAllCitizens();
    // Cancels the stop timer of the previous leg, so it can't fire during the new one beside the
    // timer started below.
    if (randomStopRoutine) {
        stopRoutine(randomStopRoutine);
        randomStopRoutine = {};
    }
    co_await engine::WaitForSeconds{delay};
    // The delay keeps counting while the mission is paused, so a character whose wait ran out in
    // the pause is held here. Death is tested again because it may have come during either wait.
    co_await yieldTillUnpaused();
    if (isDead) {
        co_return;
    }
    startedMovingAgain();
    delayAndChangeAnimFrames();
    if (doesStopRandomly && pathType != NPCMovementBehaviour::idlePath) {
        randomStopRoutine = startRoutine(randomStopFollowing());
    }
    engine::GameObject* waypoint = currentMovementTarget.get();
    if (waypoint == nullptr) {
        co_return;
    }
    if (pathType == NPCMovementBehaviour::idlePath) {
        myNPCstate = NPCState::idle;
        glm::vec3 at = waypoint->transform().position();
        if (engine::nav::NavAgent* agent = navAgent.get()) {
            // Takes x and z from the waypoint but keeps the character's own height, so a marker
            // placed above or below the ground doesn't lift or sink it.
            agent->warp({at.x, transform().position().y, at.z});
        }
        if (const Target* marker = waypoint->getComponent<Target>()) {
            // The marker's angle is a yaw in degrees: 90 gives a quarter turn about the vertical
            // axis, whatever way the character faced before.
            transform().setRotation(glm::angleAxis(glm::radians(marker->angle), glm::vec3(0, 1, 0)));
        }
    } else {
        myNPCstate = NPCState::moving;
        if (engine::nav::NavAgent* agent = navAgent.get()) {
            agent->setDestination(waypoint->transform().position());
        }
        playMovingAnimation();
    }
}

// Makes one stop at most. The next is timed by the startFollowingPath that ends this one, so stops
// go on for as long as legs are started.
engine::Routine NPC::randomStopFollowing() {
    if (!isInControl || isDead) {
        co_return;
    }
    co_await engine::WaitForSeconds{engine::Random::range(minTimeBeforeStop, maxTimeBeforeStop)};
    co_await yieldTillUnpaused();
    // An idle character has already arrived or been taken over by a script, and a stop would
    // wrongly send it walking again.
    if (myNPCstate != NPCState::idle) {
        RandomlyStoppedForSeconds(engine::Random::range(minRandomStopTime, maxRandomStopTime));
    }
}

void NPC::RandomlyStoppedForSeconds(float stoppedForSeconds) {
    if (!isInControl || isDead) {
        return;
    }
    playIdleAnimation();
    if (engine::nav::NavAgent* agent = navAgent.get(); agent != nullptr && agent->hasPath()) {
        agent->stop();
    }
    myNPCstate = NPCState::randomlyStopped;
    randomRotate();
    // Replaces the stored start with one delayed by the length of the stop. currentMovementTarget
    // isn't touched, so the walk goes on to the same waypoint.
    if (startFollowingRoutine) {
        stopRoutine(startFollowingRoutine);
    }
    startFollowingRoutine = startRoutine(startFollowingPath(stoppedForSeconds));
}

void NPC::randomRotate() {
    if (!isInControl || isDead) {
        return;
    }
    engine::tween::localRotate(transform(), {0.0f, engine::Random::range(0.0f, 180.0f), 0.0f}, 0.5f);
}

// The destination is set anew each frame because the followed object moves. Contact with it sets
// the state to idle, which ends the chase until the path is started again.
void NPC::onFrame() {
    if (isDead || missionPaused() || pathType != NPCMovementBehaviour::followNPCPath ||
        myNPCstate == NPCState::idle) {
        return;
    }
    engine::GameObject* followed = currentMovementTarget.get();
    engine::nav::NavAgent* agent = navAgent.get();
    if (followed != nullptr && agent != nullptr) {
        agent->setDestination(followed->transform().position());
    }
}

void NPC::onWaypointContact(engine::physics::Collider& other) {
    // Only the current target counts, so walking through another waypoint's collider on the way
    // changes nothing.
    if (!isInControl || &other.gameObject() != currentMovementTarget.get()) {
        return;
    }
    float stay = 0.0f;
    if (pathType == NPCMovementBehaviour::loopingPath && !targetObjects.empty()) {
        auto current = std::find_if(targetObjects.begin(), targetObjects.end(), [&](const auto& waypoint) {
            return waypoint.get() == &other.gameObject();
        });
        // Wraps around at the end: with three waypoints, index 2 leads to (2 + 1) % 3 = 0, and a
        // single waypoint leads back to itself. A target that isn't in the list restarts the loop
        // at 0.
        std::size_t next =
            current == targetObjects.end()
                ? 0
                : (static_cast<std::size_t>(current - targetObjects.begin()) + 1) % targetObjects.size();
        currentMovementTarget = targetObjects[next];
        if (startFollowingRoutine) {
            stopRoutine(startFollowingRoutine);
        }
        stay = engine::Random::range(4.0f, 8.0f);
        startFollowingRoutine = startRoutine(startFollowingPath(stay));
    }
    // Can follow the restart above because that routine waits 4 to 8 seconds before it sets the
    // state to moving.
    myNPCstate = NPCState::idle;
    if (engine::nav::NavAgent* agent = navAgent.get(); agent != nullptr && agent->hasPath()) {
        agent->stop();
    }
    // A criminal posted at an idle point keeps changing its armed pose; the others fade to one
    // idle clip.
    if (npcType == NPCType::criminal && pathType == NPCMovementBehaviour::idlePath) {
        startRoutine(playIdleAnimationForEver());
    } else {
        playIdleAnimation();
    }
    navigationTargetReached(other, stay);
}

// Each round picks a pose, waits and starts the next round as a new routine, whose opening test
// ends the chain after death or loss of control. A 1.5 second clip with a factor of 3 holds for
// 4.5 seconds.
engine::Routine NPC::playIdleAnimationForEver() {
    if (isDead || !isInControl) {
        co_return;
    }
    if (npcType == NPCType::criminal) {
        setRandomIdleArmedAnimAndDuck();
    }
    float length = 0.0f;
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade(idleAnimName, kCrossFade);
        if (const engine::anim::AnimationState* playing = GetCurrentPlayingClip()) {
            length = playing->length();
        }
    }
    co_await engine::WaitForSeconds{length * engine::Random::range(2.0f, 4.0f)};
    co_await yieldTillUnpaused();
    if (!isDead) {
        startRoutine(playIdleAnimationForEver());
    }
}

std::string NPC::GetCurrentPlayingClipName() const {
    const engine::anim::AnimationState* playing = GetCurrentPlayingClip();
    return playing != nullptr ? playing->name() : "No animation is playing";
}

// If several clips are enabled, as in a blend, the Animation's own order decides, not which
// started last.
const engine::anim::AnimationState* NPC::GetCurrentPlayingClip() const {
    if (const engine::anim::Animation* anim = myAnim.get()) {
        for (const engine::anim::AnimationState& state : anim->states()) {
            if (state.enabled()) {
                return &state;
            }
        }
    }
    return nullptr;
}

bool NPC::doesAnimExist(std::string_view animName) const {
    const engine::anim::Animation* anim = myAnim.get();
    return anim != nullptr && anim->clip(animName) != nullptr;
}

void NPC::stopEverything(bool dontPlayIdleAnim) {
    randomStopRoutine = {};
    WalkingCharacter::stopEverything(dontPlayIdleAnim);
}

void NPC::pauseEverything() {
    stopEverything(true);
}

// The zero delay still passes through the pause check, so a call during a mission pause moves
// nobody until it ends.
void NPC::resumeEverything() {
    if (isInControl) {
        startFollowingRoutine = startRoutine(startFollowingPath(0.0f));
    }
}

// Clearing isInControl turns away later path starts, random stops and waypoint contacts, while the
// idle state ends the per-frame following.
void NPC::overrideControl() {
    isInControl = false;
    myNPCstate = NPCState::idle;
}

void NPC::pauseNPC(bool isPaused) {
    engine::nav::NavAgent* agent = navAgent.get();
    // A path still being computed counts as walking, so an agent paused just after getting its
    // destination is stopped too.
    bool walking = agent != nullptr && (agent->hasPath() || agent->pathPending());
    if (isPaused) {
        lastAnimBeingPlayed = GetCurrentPlayingClipName();
        if (engine::anim::Animation* anim = myAnim.get()) {
            anim->stop();
        }
        if (walking) {
            agent->stop();
        }
        return;
    }
    // Keeps a character that died from playing its old clip or walking on when the pause ends.
    if (isDead) {
        return;
    }
    // When nothing was playing, the stored name is the placeholder text, which matches no clip
    // unless one bears that name. A match also proves that myAnim is set, so it can be used
    // directly.
    if (doesAnimExist(lastAnimBeingPlayed)) {
        myAnim->play(lastAnimBeingPlayed);
    }
    if (walking) {
        agent->resume();
    }
}

engine::Routine NPC::yieldTillUnpaused() {
    // One look a second, as long as the pause lasts.
    while (missionPaused()) {
        co_await engine::WaitForSeconds{1.0f};
    }
}

// Runs at each path start, before the delay, so a random shooter alarms the citizens again with
// every leg.
void NPC::runawayAllCitizens() {
    if (npcType != NPCType::criminal || !isRandomShooter()) {
        return;
    }
    if (GlobalNPCHolder* holder = GlobalNPCHolder::Instance()) {
        holder->sendRandomShootSignalToAllCitizens();
    }
}

}  // namespace game
