#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/anim/animation.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/contact_listener.h"
#include "game/characters/as_bullet_hiter.h"
#include "game/characters/bullet_reading.h"

namespace engine {
class GameObject;
}
namespace engine::physics {
class Collider;
}

namespace game {

/// Which specialisation a character is.
enum class NPCType : std::int32_t { citizen = 0, criminal = 1 };
/// Movement state. `destinationReached` is never entered: reaching a waypoint goes back to `idle`.
enum class NPCState : std::int32_t { idle = 0, moving = 1, destinationReached = 2, randomlyStopped = 3 };
/// The kind of path a character follows.
enum class NPCMovementBehaviour : std::int32_t {
    loopingPath = 0,
    singlePath = 1,
    idlePath = 2,
    followNPCPath = 3
};
enum class NPCDefaultMovementStyle : std::int32_t { walk = 0, run = 1 };

/// Every human character of a shooting mission: criminals and citizens. It picks its body model and
/// accessory, walks or runs its path from the scene's PathMaster, makes random stops, plays named clips,
/// pauses with the mission and offers the hooks the criminal and citizen behaviours build on. Nothing
/// moves until the registry calls Init at the mission's start.
///
/// The character's object carries the NavAgent, the Animation and a trigger collider; a contact of that
/// trigger with the current waypoint's collider counts as arriving there.
class NPC : public AS_BulletHiter, public engine::physics::ContactListener {
public:
    engine::Ref<engine::nav::NavAgent> navAgent;
    engine::Ref<engine::anim::Animation> myAnim;
    /// Alternative citizen body models.
    std::vector<engine::Ref<engine::GameObject>> citizens;
    /// Alternative criminal body models.
    std::vector<engine::Ref<engine::GameObject>> criminals;
    /// The waypoints of the path, in order.
    std::vector<engine::Ref<engine::GameObject>> targetObjects;
    /// The waypoint (or, on a followNPCPath, the moving object) the character heads for.
    engine::Ref<engine::GameObject> currentMovementTarget;
    NPCState myNPCstate = NPCState::idle;
    NPCType npcType = NPCType::citizen;
    NPCMovementBehaviour pathType = NPCMovementBehaviour::loopingPath;
    NPCDefaultMovementStyle enemyMovementStyle = NPCDefaultMovementStyle::walk;
    /// Pick the path at random instead of by fixedPathNumber.
    bool randomlyPickAPath = false;
    /// Blood spray effect object.
    engine::Ref<engine::GameObject> bloodFxObject;
    /// Blood pool effect object.
    engine::Ref<engine::GameObject> bloodPoolFxObject;
    int fixedPathNumber = 0;
    /// Make random stops while walking.
    bool doesStopRandomly = false;
    bool isRandomNPCModel = false;
    int fixedNpcModelIndex = 0;
    /// Optional accessories; one of them is shown at random.
    std::vector<engine::Ref<engine::GameObject>> accessories;
    int hitPoints = 10;
    /// Seconds after Init before the first move.
    float startingDelay = 10.0f;
    float minRandomStopTime = 2.0f;
    float maxRandomStopTime = 10.0f;
    float minTimeBeforeStop = 2.0f;
    float maxTimeBeforeStop = 10.0f;
    /// Set once at death, never cleared.
    bool isDead = false;
    /// False once a scripted reaction has taken the character over; path following then stays off.
    bool isInControl = true;
    std::string idleAnimName = "idle1";
    std::string moveAnimName = "walk";
    /// The pending startFollowingPath routine.
    engine::RoutineHandle startFollowingRoutine;
    /// The pending randomStopFollowing routine.
    engine::RoutineHandle randomStopRoutine;
    /// The agent's normal speed, remembered to undo slow-downs.
    float speed = 0.0f;
    /// The clip that was playing when the mission paused.
    std::string lastAnimBeingPlayed = "idle";

    void npcTargetedGetNormalSpeed() override;
    void npcTargetedGetSlower() override;

    /// Picks the idle and move clip names for the movement style and path kind.
    virtual void setAnimeNames();
    /// Starts the character: speed, idle clip, then the path after startingDelay. Called by the
    /// registry once per mission.
    virtual void Init();
    /// Stops (true) or resumes (false) clips and agent with the mission; routines keep running.
    virtual void pauseNPC(bool isPaused);
    /// stopEverything(true).
    virtual void pauseEverything();
    /// Shows one accessory, chosen at random.
    virtual void assignRandomAccessories();
    /// Stands still for `stoppedForSeconds`, then walks on to the same waypoint.
    virtual void RandomlyStoppedForSeconds(float stoppedForSeconds);
    /// The path start began moving the character again.
    virtual void startedMovingAgain() {}
    /// The character reached a waypoint; `stayForTime` is how long it waits there.
    virtual void navigationTargetReached(engine::physics::Collider& target, float stayForTime) {
        (void)target;
        (void)stayForTime;
    }
    /// Re-picks the armed idle pose (criminals).
    virtual void setRandomIdleArmedAnimAndDuck() {}
    /// A player's bullet ended at `firePosition`. Criminals start their reaction (playerShotAtYou) on
    /// themselves; citizens hear shots through the registry instead.
    virtual void playerShotHeard(glm::vec3 firePosition) { (void)firePosition; }

    /// After `delay` seconds, starts (or restarts) moving along the path.
    engine::Routine startFollowingPath(float delay);
    /// One random stop.
    engine::Routine randomStopFollowing();
    /// Cross-fades to the idle clip (re-picked first).
    void playIdleAnimation();
    void playIdleAnimation(const std::string& animName);
    /// Plays the idle clip over and over, a few of its lengths at a time.
    engine::Routine playIdleAnimationForEver();
    /// Cross-fades to the move clip and resumes a stopped agent.
    void playMovingAnimation();
    /// Adjusts the agent speed for running and, for citizens, by a random factor; remembers it.
    void checkAndSetRunSpeed();
    /// Stops every routine of the character and the agent; plays the idle clip unless told not to.
    void stopEverything(bool dontPlayIdleAnim);
    /// Restarts the path at once when still in control.
    void resumeEverything();
    /// Hands the character to scripted reactions: path following stays off from now on.
    void overrideControl();
    void doDeath();
    /// The first playing clip's name, or "No animation is playing".
    std::string GetCurrentPlayingClipName() const;
    /// The first playing clip, or nullptr.
    const engine::anim::AnimationState* GetCurrentPlayingClip() const;
    bool doesAnimExist(std::string_view animName) const;
    /// Finishes once the mission is not paused, looking again every second.
    engine::Routine yieldTillUnpaused();
    /// A random shooter sets every citizen panicking.
    void runawayAllCitizens();
    /// Turns to a random yaw over half a second.
    void randomRotate();
    /// Moves every run, walk and idle clip to a random time, so characters sharing clips differ.
    void delayAndChangeAnimFrames();
    /// Hides every body model.
    void gatherAllModels();
    /// Shows the body model for the character's type.
    void asignCorrectModel();

protected:
    void awake() override;
    /// The creation steps run when the character starts, after the scene-load reset of the kill
    /// tracking, so the counts a criminal adds are kept.
    void start() override;
    void update() override;
    void onTriggerEnter(engine::physics::Collider& other) override;
    void onTriggerStay(engine::physics::Collider& other) override;

    /// The creation steps: clip names, body model, accessory, idle pose, hit points, path.
    virtual void onCreated();
    /// The per-frame step: a followNPCPath character keeps heading for its moving target.
    virtual void onFrame();
    /// Arrival at the current waypoint.
    virtual void onWaypointContact(engine::physics::Collider& other);
    /// A criminal whose behaviour is random shooting (the criminal answers).
    virtual bool isRandomShooter() const { return false; }

    /// The scene's mission controller is paused.
    static bool missionPaused();
};

}  // namespace game
