#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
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

enum class ZombieCType : std::int32_t { walker = 0, driver = 1 };
enum class ZombieNPCMovementBehaviour : std::int32_t { idlePath = 0, followPath = 1 };
/// `destinationReached` and `randomlyStopped` are never entered.
enum class ZombieNPCState : std::int32_t {
    idle = 0,
    climbing = 1,
    moving = 2,
    destinationReached = 3,
    randomlyStopped = 4
};

/// A zombie character: picks a body model, groans now and then, and after its starting delay goes
/// for its target. Zombie routines do not wait for the mission's pause, and the registry never pauses
/// zombies.
class ZombieNPC : public AS_BulletHiter, public engine::physics::ContactListener {
public:
    using Clip = std::shared_ptr<const engine::audio::AudioClip>;

    engine::Ref<engine::nav::NavAgent> navAgent;
    engine::Ref<engine::anim::Animation> myAnim;
    /// The body models: every drawn, shadow-casting object among the descendants that is not part of
    /// another model, active or not. Built when created.
    std::vector<engine::Ref<engine::GameObject>> zombies;
    /// What the zombie goes for.
    engine::Ref<engine::GameObject> currentMovementTarget;
    ZombieNPCState myNPCstate = ZombieNPCState::idle;
    ZombieCType npcType = ZombieCType::walker;
    ZombieNPCMovementBehaviour pathType = ZombieNPCMovementBehaviour::idlePath;
    engine::Ref<engine::GameObject> bloodFxObject;
    engine::Ref<engine::GameObject> bloodPoolFxObject;
    bool isRandomNPCModel = false;
    int fixedNpcModelIndex = 0;
    int hitPoints = 10;
    /// Seconds after Init before moving.
    float startingDelay = 10.0f;
    bool isDead = false;
    bool isInControl = true;
    std::string idleAnimName = "idle1";
    std::string moveAnimName = "walk1";
    engine::RoutineHandle startFollowingRoutine;
    /// The agent's normal speed.
    float speed = 0.0f;
    Clip thisDeathSound;
    Clip thisZombieSound;
    engine::Ref<engine::audio::AudioSource> thisAudioSource;
    /// Seconds since the last groan.
    float _stdFloat = 0.0f;

    void npcTargetedGetNormalSpeed() override;
    void npcTargetedGetSlower() override;

    /// Picks "walk1"/"walk2" and "idle1"/"idle2".
    virtual void setAnimeNames();
    /// Starts the zombie: idle clip, then the target after startingDelay.
    virtual void Init();
    /// The zombie reached its target.
    virtual void navigationTargetReached(engine::physics::Collider& target, float stayForTime) {
        (void)target;
        (void)stayForTime;
    }

    /// After `delay` seconds, goes for the target (or stays, on an idle path).
    engine::Routine startFollowingPath(float delay);
    void playIdleAnimation();
    void playIdleAnimation(const std::string& animName);
    void playMovingAnimation();
    /// Stops every routine and the agent; plays the idle clip unless told not to.
    void stopEverything(bool dontPlayIdleAnim);
    void overrideControl();
    void doDeath();
    /// Collects and hides every body model.
    void gatherAllModels();
    /// Shows one body model.
    void asignCorrectModel();
    /// Moves every run, walk and idle clip to a random time.
    void delayAndChangeAnimFrames();
    /// Loads one of the seven hit sounds as the death sound.
    void GetSetRandomDeathSound();
    /// Loads one of the three groans.
    void GetSetRandomZombieSound();

protected:
    void awake() override;
    /// The creation steps run when the zombie starts, after the scene-load reset of the kill tracking.
    void start() override;
    void update() override;
    void onTriggerEnter(engine::physics::Collider& other) override;

    /// The creation steps: clip names, body model, agent, idle clip.
    virtual void onCreated();
    /// The per-frame step: steering (by kind) and the groan.
    virtual void onFrame();
    /// A contact of the zombie's trigger.
    virtual void onContact(engine::physics::Collider& other);
};

}  // namespace game
