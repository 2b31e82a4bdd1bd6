/*
 * Refills health each frame up to maxHP, subtracts hits in Damage, and reports a death to
 * GameController once per start().
 */
#include "game/gameplay/player_handler.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_messages.h"
#include "game/gameplay/sound_manager.h"

namespace game {

void PlayerHandler::start() {
    HP = maxHP;
    alreadyShowedMsg = false;
}

void PlayerHandler::update() {
    HP = std::min(maxHP, HP + recoverSpeed * engine::Time::deltaTime());
}

void PlayerHandler::Damage(int amount) {
    HP -= static_cast<float>(amount);
    SoundManager::Instance()->PlayHurtSound();
    if (HP > 0.0f) {
        return;
    }
    if (auto* messages = engine::Engine::current().findObjectOfType<MissionMessages>()) {
        messages->showBloodEffect();
    }
    // HP goes on recovering after a death, so a later hit can reach 0 again; that hit shows the
    // blood but does not end the mission twice.
    if (alreadyShowedMsg) {
        return;
    }
    alreadyShowedMsg = true;
    if (GameController* mission = GameController::Instance()) {
        mission->startRoutine(mission->MissionEnded(false, "You Died !"));
    }
}

}  // namespace game
