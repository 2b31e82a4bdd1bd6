/*
 * Forwards the calls to the current DrivingGameController, looked up anew on each call so that no
 * pointer to it is kept. With no controller, car() gives null and damage and kills are dropped.
 */
#include "game/driving/driving_mission_link.h"

#include "game/driving/driving_game_controller.h"

namespace game {

engine::GameObject* DrivingMissionLink::car() const {
    const DrivingGameController* driving = DrivingGameController::Instance();
    return driving != nullptr ? driving->car.get() : nullptr;
}

void DrivingMissionLink::damageCar(float amount) {
    if (DrivingGameController* driving = DrivingGameController::Instance()) {
        driving->damageCar(amount);
    }
}

void DrivingMissionLink::aZombieWasKilled() {
    if (DrivingGameController* driving = DrivingGameController::Instance()) {
        driving->aZombieWasKilled();
    }
}

}  // namespace game
