#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "game/characters/bullet_reading.h"
#include "game/characters/walking_character.h"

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
class NPC : public WalkingCharacter {
public:
    /// Alternative citizen body models.
    std::vector<engine::Ref<engine::GameObject>> citizens;
    /// Alternative criminal body models.
    std::vector<engine::Ref<engine::GameObject>> criminals;
    /// The waypoints of the path, in order.
    std::vector<engine::Ref<engine::GameObject>> targetObjects;
    NPCState myNPCstate = NPCState::idle;
    NPCType npcType = NPCType::citizen;
    NPCMovementBehaviour pathType = NPCMovementBehaviour::loopingPath;
    NPCDefaultMovementStyle enemyMovementStyle = NPCDefaultMovementStyle::walk;
    /// Pick the path at random instead of by fixedPathNumber.
    bool randomlyPickAPath = false;
    int fixedPathNumber = 0;
    /// Make random stops while walking.
    bool doesStopRandomly = false;
    /// Optional accessories; one of them is shown at random.
    std::vector<engine::Ref<engine::GameObject>> accessories;
    float minRandomStopTime = 2.0f;
    float maxRandomStopTime = 10.0f;
    float minTimeBeforeStop = 2.0f;
    float maxTimeBeforeStop = 10.0f;
    std::string moveAnimName = "walk";
    /// The pending randomStopFollowing routine.
    engine::RoutineHandle randomStopRoutine;
    /// The clip that was playing when the mission paused.
    std::string lastAnimBeingPlayed = "idle";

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
    void playIdleAnimation() override;
    void playIdleAnimation(const std::string& animName);
    /// Plays the idle clip over and over, a few of its lengths at a time.
    engine::Routine playIdleAnimationForEver();
    /// Cross-fades to the move clip and resumes a stopped agent.
    void playMovingAnimation();
    /// Adjusts the agent speed for running and, for citizens, by a random factor; remembers it.
    void checkAndSetRunSpeed();
    /// Also forgets the pending random stop.
    void stopEverything(bool dontPlayIdleAnim) override;
    /// Restarts the path at once when still in control.
    void resumeEverything();
    /// Hands the character to scripted reactions: path following stays off from now on.
    void overrideControl();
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
    /// Hides every body model.
    void gatherAllModels();
    /// Shows the body model for the character's type.
    void asignCorrectModel();

protected:
    void onTriggerEnter(engine::physics::Collider& other) override;
    void onTriggerStay(engine::physics::Collider& other) override;

    /// The creation steps: clip names, body model, accessory, idle pose, hit points, path. They run
    /// when the character starts, after the scene-load reset of the kill tracking, so the counts a
    /// criminal adds are kept.
    void onCreated() override;
    /// The per-frame step: a followNPCPath character keeps heading for its moving target.
    void onFrame() override;
    /// Arrival at the current waypoint.
    virtual void onWaypointContact(engine::physics::Collider& other);
    /// A criminal whose behaviour is random shooting (the criminal answers).
    virtual bool isRandomShooter() const { return false; }

    /// The scene's mission controller is paused.
    static bool missionPaused();
};

}  // namespace game
