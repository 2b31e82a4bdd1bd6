#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "game/characters/walking_character.h"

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
class ZombieNPC : public WalkingCharacter {
public:
    using Clip = std::shared_ptr<const engine::audio::AudioClip>;

    /// The body models: every drawn, shadow-casting object among the descendants that is not part of
    /// another model, active or not. Built when created.
    std::vector<engine::Ref<engine::GameObject>> zombies;
    ZombieNPCState myNPCstate = ZombieNPCState::idle;
    ZombieCType npcType = ZombieCType::walker;
    ZombieNPCMovementBehaviour pathType = ZombieNPCMovementBehaviour::idlePath;
    std::string moveAnimName = "walk1";
    Clip thisDeathSound;
    Clip thisZombieSound;
    engine::Ref<engine::audio::AudioSource> thisAudioSource;
    /// Seconds since the last groan.
    float _stdFloat = 0.0f;

    /// Picks "walk1"/"walk2" and "idle1"/"idle2".
    virtual void setAnimeNames();
    /// Starts the zombie: idle clip, then the target after startingDelay.
    virtual void Init();

    /// After `delay` seconds, goes for the target (or stays, on an idle path).
    engine::Routine startFollowingPath(float delay);
    void playIdleAnimation() override;
    void playIdleAnimation(const std::string& animName);
    void playMovingAnimation();
    void overrideControl();
    /// Collects and hides every body model.
    void gatherAllModels();
    /// Shows one body model.
    void asignCorrectModel();
    /// Loads one of the seven hit sounds as the death sound.
    void GetSetRandomDeathSound();
    /// Loads one of the three groans.
    void GetSetRandomZombieSound();

protected:
    void awake() override;
    void onTriggerEnter(engine::physics::Collider& other) override;

    /// The creation steps: clip names, body model, agent, idle clip. They run when the zombie starts,
    /// after the scene-load reset of the kill tracking.
    void onCreated() override;
    /// The per-frame step: steering (by kind) and the groan.
    void onFrame() override;
    /// A contact of the zombie's trigger.
    virtual void onContact(engine::physics::Collider& other);
};

}  // namespace game
