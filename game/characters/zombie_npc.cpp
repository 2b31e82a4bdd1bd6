/*
 * Gives a zombie its sounds, clips and body model, then sends it towards its target. awake picks
 * the sounds, onCreated sets up the rest, and Init starts the delayed routine that gets it moving.
 * From then on myNPCstate tells derived kinds whether to steer, until a contact with the target or
 * overrideControl sets it back to idle. A timer in the per-frame step plays the groans.
 */
#include "game/characters/zombie_npc.h"

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/preferences.h"
#include "engine/physics/collider.h"
#include "engine/scene/mesh_renderer.h"
#include "game/characters/blood_effects.h"

namespace game {

void ZombieNPC::awake() {
    AS_BulletHiter::awake();
    thisAudioSource = gameObject().getComponent<engine::audio::AudioSource>();
    // Both sounds are picked here and not in onCreated, so a zombie whose creation steps run again
    // keeps its voice while its clips and model are chosen anew.
    GetSetRandomDeathSound();
    GetSetRandomZombieSound();
}

void ZombieNPC::GetSetRandomDeathSound() {
    // The upper bound is excluded, so the number is 1 to 7 and the name ends in, say, "03". The
    // "0" is fixed text: a two-digit number would give "010".
    thisDeathSound = engine::content::Resources::load<engine::audio::AudioClip>(
        "InGame Sounds/sfx_Zombie Gets Hit 0" + std::to_string(engine::Random::range(1, 8)));
}

void ZombieNPC::GetSetRandomZombieSound() {
    thisZombieSound = engine::content::Resources::load<engine::audio::AudioClip>(
        "InGame Sounds/sfx_zombie" + std::to_string(engine::Random::range(1, 4)));
}

void ZombieNPC::onTriggerEnter(engine::physics::Collider& other) {
    // Goes through the virtual onContact, so a derived kind can replace the reaction without
    // touching the trigger callback.
    onContact(other);
}

void ZombieNPC::onCreated() {
    setAnimeNames();
    gatherAllModels();
    asignCorrectModel();
    navAgent = gameObject().getComponent<engine::nav::NavAgent>();
    myAnim = gameObject().getComponent<engine::anim::Animation>();
    if (engine::nav::NavAgent* agent = navAgent.get()) {
        // Remembers the agent's speed as the one npcTargetedGetNormalSpeed returns to.
        speed = agent->speed;
    }
    // Comes last because it needs both the idle name chosen above and myAnim; without the latter
    // no clip would play.
    playIdleAnimation();
}

void ZombieNPC::setAnimeNames() {
    moveAnimName = "walk" + std::to_string(engine::Random::range(1, 3));
    idleAnimName = "idle" + std::to_string(engine::Random::range(1, 3));
}

void ZombieNPC::gatherAllModels() {
    // The creation steps can run more than once on the same object, so the list is rebuilt from
    // nothing.
    zombies.clear();
    // The `true` takes in inactive objects. An earlier run leaves all but the shown model hidden,
    // and those must be found again.
    std::vector<engine::scene::MeshRenderer*> meshes =
        gameObject().getComponentsInChildren<engine::scene::MeshRenderer>(true);
    auto isModel = [this](const engine::scene::MeshRenderer& mesh) {
        // A blob shadow casts no shadow of its own, and the zombie's own object is not a model.
        return mesh.castShadows && &mesh.gameObject() != &gameObject();
    };
    for (engine::scene::MeshRenderer* mesh : meshes) {
        if (!isModel(*mesh)) {
            continue;
        }
        // The parts of a model (its head on its body) belong to the outermost model object.
        bool insideModel = false;
        // Climbs from the mesh's parent up to the zombie, which is itself left out. For a head
        // under a body, the body's renderer is met on the way and the head is not listed.
        for (engine::Transform* up = mesh->transform().parent(); up != nullptr && up != &transform();
             up = up->parent()) {
            for (engine::scene::MeshRenderer* outer :
                 up->gameObject().getComponents<engine::scene::MeshRenderer>()) {
                insideModel = insideModel || isModel(*outer);
            }
        }
        // An object with two renderers turns up twice in the search but is listed once.
        bool listed = false;
        for (const auto& model : zombies) {
            listed = listed || model.get() == &mesh->gameObject();
        }
        if (!insideModel && !listed) {
            zombies.emplace_back(&mesh->gameObject());
        }
    }
    // Hides every model only after the search is complete; asignCorrectModel then switches one
    // back on.
    for (const auto& model : zombies) {
        model->setActive(false);
    }
}

void ZombieNPC::asignCorrectModel() {
    showBodyModel(zombies);
}

void ZombieNPC::Init() {
    playIdleAnimation();
    if (pathType == ZombieNPCMovementBehaviour::idlePath) {
        // On an idle path the zombie is its own target, so it has nowhere to walk.
        currentMovementTarget = &gameObject();
    }
    startFollowingRoutine = startRoutine(startFollowingPath(startingDelay));
}

engine::Routine ZombieNPC::startFollowingPath(float delay) {
    if (!isInControl || isDead) {
        co_return;
    }
    co_await engine::WaitForSeconds{delay};
    // Tested again because the zombie may have died during the delay.
    if (isDead) {
        co_return;
    }
    delayAndChangeAnimFrames();
    if (pathType == ZombieNPCMovementBehaviour::idlePath) {
        myNPCstate = ZombieNPCState::idle;
        co_return;
    }
    myNPCstate = ZombieNPCState::moving;
    // Looked up after the wait, so a target assigned during the delay is the one used. Without a
    // target the state is still moving and the walk clip plays.
    engine::GameObject* target = currentMovementTarget.get();
    if (engine::nav::NavAgent* agent = navAgent.get(); agent != nullptr && target != nullptr) {
        // A driving zombie was stopped to be placed at its spot; it walks again now.
        agent->resume();
        agent->setDestination(target->transform().position());
    }
    playMovingAnimation();
}

void ZombieNPC::playIdleAnimation() {
    playIdleAnimation(idleAnimName);
}

void ZombieNPC::playIdleAnimation(const std::string& animName) {
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade(animName, 0.3f);
    }
}

void ZombieNPC::playMovingAnimation() {
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade(moveAnimName, 0.3f);
    }
}

void ZombieNPC::onFrame() {
    _stdFloat += engine::Time::deltaTime();
    if (_stdFloat > 4.0f) {
        engine::audio::AudioSource* source = thisAudioSource.get();
        if (source != nullptr && thisZombieSound &&
            engine::io::Preferences::shared().getInt("audio", 1) == 1) {
            source->playOneShot(thisZombieSound);
        }
        // Reset even when no groan was played, so switching the sound on does not release a
        // saved-up one; the next comes when the current count passes 4 seconds.
        _stdFloat = 0.0f;
    }
}

void ZombieNPC::onContact(engine::physics::Collider& other) {
    // Reacts only to the target's own object; a collider on one of its children does not count.
    if (!isInControl || &other.gameObject() != currentMovementTarget.get()) {
        return;
    }
    myNPCstate = ZombieNPCState::idle;
    if (engine::nav::NavAgent* agent = navAgent.get()) {
        agent->stop();
    }
    // Called once the zombie is idle and its agent stopped, so an override may set a new course
    // without it being undone here.
    navigationTargetReached(other, 0.0f);
}

void ZombieNPC::overrideControl() {
    // Clearing this makes startFollowingPath and the contact reaction above return at once.
    isInControl = false;
    myNPCstate = ZombieNPCState::idle;
}

}  // namespace game
