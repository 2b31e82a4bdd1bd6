#pragma once

#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/contact_listener.h"
#include "game/characters/as_bullet_hiter.h"

namespace engine {
class GameObject;
}
namespace engine::physics {
class Collider;
}

namespace game {

/// What the human characters and the zombies of a mission have in common: they walk with a NavAgent,
/// play clips on an Animation, show one of their body models, take hits until their hit points run
/// out, and start to move a delay after Init. A character being shot at slows down. Each kind fills in
/// the creation steps, run when the character starts, and the per-frame step.
class WalkingCharacter : public AS_BulletHiter, public engine::physics::ContactListener {
public:
    engine::Ref<engine::nav::NavAgent> navAgent;
    engine::Ref<engine::anim::Animation> myAnim;
    /// What the character heads for: a waypoint, the moving object it follows, the zombie's target.
    engine::Ref<engine::GameObject> currentMovementTarget;
    /// Blood spray effect object.
    engine::Ref<engine::GameObject> bloodFxObject;
    /// Blood pool effect object.
    engine::Ref<engine::GameObject> bloodPoolFxObject;
    bool isRandomNPCModel = false;
    int fixedNpcModelIndex = 0;
    int hitPoints = 10;
    /// Seconds after Init before the first move.
    float startingDelay = 10.0f;
    /// Set once at death, never cleared.
    bool isDead = false;
    /// False once a scripted reaction has taken the character over; path following then stays off.
    bool isInControl = true;
    std::string idleAnimName = "idle1";
    /// The pending startFollowingPath routine.
    engine::RoutineHandle startFollowingRoutine;
    /// The agent's normal speed, remembered to undo slow-downs.
    float speed = 0.0f;

    /// Back to the normal speed.
    void npcTargetedGetNormalSpeed() override;
    /// A fifth of the agent's speed while the player aims at the character.
    void npcTargetedGetSlower() override;

    /// The character reached a waypoint or its target; `stayForTime` is how long it waits there.
    virtual void navigationTargetReached(engine::physics::Collider& target, float stayForTime) {
        (void)target;
        (void)stayForTime;
    }
    /// Moves every run, walk and idle clip to a random time, so characters sharing clips differ.
    void delayAndChangeAnimFrames();
    /// Cross-fades to the kind's idle clip.
    virtual void playIdleAnimation() = 0;
    /// Stops every routine of the character and the agent; plays the idle clip unless told not to.
    virtual void stopEverything(bool dontPlayIdleAnim);
    /// Dead for good: everything stops and the idle clip plays.
    void doDeath();

protected:
    void start() override;
    void update() override;

    /// The creation steps: clip names, body model, and what the kind adds.
    virtual void onCreated() = 0;
    /// The per-frame step.
    virtual void onFrame() = 0;

    /// Shows one of `models`: a random one when isRandomNPCModel, else the one at fixedNpcModelIndex.
    /// The random pick never reaches the last of two or more models; that one is only shown through
    /// fixedNpcModelIndex. An index that names no model shows none and logs a warning.
    void showBodyModel(const std::vector<engine::Ref<engine::GameObject>>& models);
};

}  // namespace game
