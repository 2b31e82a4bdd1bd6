/*
 * Decides the mission when the car enters the trigger, by comparing the kills so far with the
 * number the level asks for.
 */
#include "game/driving/finish_line_script.h"

#include "engine/physics/collider.h"
#include "game/data/level_meta.h"
#include "game/driving/driving_game_controller.h"
#include "game/gameplay/game_controller.h"

namespace game {

void FinishLineScript::onTriggerEnter(engine::physics::Collider& other) {
    // A car carries several colliders tagged "Car"; the first of them to cross decides.
    if (m_crossed || other.tag() != "Car") {
        return;
    }
    GameController* mission = GameController::Instance();
    const DrivingGameController* driving = DrivingGameController::Instance();
    // Returns before m_crossed is set, so a later crossing can still decide.
    if (mission == nullptr || driving == nullptr) {
        return;
    }
    m_crossed = true;
    // Stays empty without level data, and the crossing then loses. A level wanting 10 is won with
    // exactly 10.
    std::optional<std::int32_t> wanted;
    if (mission->currentLevelMeta) {
        wanted = mission->currentLevelMeta->Specs().zombiesToKill;
    }
    if (wanted && driving->totalZombiesKilled >= *wanted) {
        startRoutine(mission->MissionEnded(true, "Nice Driving!"));
    } else {
        startRoutine(mission->MissionEnded(false, "Zombies Survived"));
    }
}

}  // namespace game
