/*
 * Turns a live enemy's overlap with the trigger into changes on the bullet camera taken in awake,
 * and does nothing when there is no camera.
 */
#include "game/gameplay/slow_trigger.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/mission_characters.h"

namespace game {

void SlowTrigger::awake() {
    actionCam = AS_ActionCamera::instance;
}

bool SlowTrigger::isLiveEnemy(const engine::physics::Collider& collider) {
    // The tag is tested first, so the mission's characters are only asked about colliders tagged
    // "Criminals".
    return collider.tag() == kEnemyTag && MissionCharacters::current().isLiveCharacter(collider.gameObject());
}

void SlowTrigger::onTriggerEnter(engine::physics::Collider& other) {
    AS_ActionCamera* camera = actionCam.get();
    if (camera != nullptr && isLiveEnemy(other)) {
        camera->nearCriminalSlow = true;
        engine::Log::debug("worked");
    }
}

void SlowTrigger::onTriggerExit(engine::physics::Collider& other) {
    AS_ActionCamera* camera = actionCam.get();
    if (camera != nullptr && isLiveEnemy(other)) {
        // The target is cleared before the reset is requested.
        camera->ClearTarget();
        camera->ResetIfNotDead();
    }
}

void SlowTrigger::onDestroy() {
    // A trigger destroyed while an enemy is still inside must not leave the slowdown flag set on
    // the camera.
    if (AS_ActionCamera* camera = actionCam.get()) {
        camera->nearCriminalSlow = false;
    }
}

}  // namespace game
