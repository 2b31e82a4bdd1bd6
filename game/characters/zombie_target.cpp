/*
 * Watches the hit points that ZombieWalker lowers directly and reacts to their level in each
 * update. With 200 points, smoke starts at 50 and the mission is lost at 0.
 */
#include "game/characters/zombie_target.h"

#include "engine/core/game_object.h"
#include "game/characters/mission_link.h"

namespace game {

void ZombieTarget::awake() {
    currentHitPoints = hitPoints;
}

void ZombieTarget::update() {
    if (currentHitPoints <= hitPoints * 0.25f) {
        if (engine::GameObject* smoke = smokeEffect.get(); smoke != nullptr && !smoke->activeSelf()) {
            smoke->setActive(true);
        }
    }
    if (currentHitPoints <= 0.0f && !isDestroyed) {
        // Set so that later frames do not report the loss again.
        isDestroyed = true;
        MissionLink::current().missionEnded(*this, false, "Zombies Destroyed There Target");
    }
}

}  // namespace game
