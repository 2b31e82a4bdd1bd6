/*
 * Holds the behaviour that walking characters share, whatever their kind. The engine's start and
 * update calls are passed on to onCreated and onFrame, which each kind fills in. Stopping and
 * dying both go through the virtual stopEverything, so a kind that overrides it changes both.
 */
#include "game/characters/walking_character.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {

void WalkingCharacter::npcTargetedGetNormalSpeed() {
    if (engine::nav::NavAgent* agent = navAgent.get()) {
        agent->speed = speed;
    }
}

void WalkingCharacter::npcTargetedGetSlower() {
    if (engine::nav::NavAgent* agent = navAgent.get()) {
        // An agent walking at 5 drops to 1. The way back copies the remembered speed instead of
        // multiplying, so speed must hold the normal value before this runs.
        agent->speed /= 5.0f;
    }
}

void WalkingCharacter::delayAndChangeAnimFrames() {
    engine::anim::Animation* anim = myAnim.get();
    if (anim == nullptr) {
        return;
    }
    for (engine::anim::AnimationState& state : anim->states()) {
        const std::string& name = state.name();
        // Matches anywhere in the name: "walk2" is moved to a random time, "fall from car" is left
        // alone.
        if (name.find("run") != std::string::npos || name.find("walk") != std::string::npos ||
            name.find("idle") != std::string::npos) {
            state.setTime(engine::Random::range(0.0f, state.length()));
        }
    }
}

void WalkingCharacter::stopEverything(bool dontPlayIdleAnim) {
    stopAllRoutines();
    // The routine behind this handle was just stopped, so the handle is emptied with it.
    startFollowingRoutine = {};
    if (engine::nav::NavAgent* agent = navAgent.get(); agent != nullptr && agent->hasPath()) {
        agent->stop();
    }
    if (!dontPlayIdleAnim) {
        playIdleAnimation();
    }
}

void WalkingCharacter::doDeath() {
    // Set before stopEverything, so an override already sees the character as dead.
    isDead = true;
    stopEverything(false);
}

void WalkingCharacter::start() {
    onCreated();
}

void WalkingCharacter::update() {
    onFrame();
}

void WalkingCharacter::showBodyModel(const std::vector<engine::Ref<engine::GameObject>>& models) {
    if (models.empty()) {
        return;
    }
    int count = static_cast<int>(models.size());
    int index = isRandomNPCModel ? (count > 1 ? engine::Random::range(0, count - 1) : 0) : fixedNpcModelIndex;
    // With three models the valid indexes are 0 to 2; a fixed index of 3 ends here.
    if (index < 0 || index >= count) {
        engine::Log::warning(gameObject().name() + " has no body model " + std::to_string(index));
        return;
    }
    if (engine::GameObject* model = models[static_cast<std::size_t>(index)].get()) {
        model->setActive(true);
    }
}

}  // namespace game
