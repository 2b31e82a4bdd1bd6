#include "game/driving/car_rolled_over.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "game/driving/driving_game_controller.h"

namespace game {

// Other triggers (a zombie's reach, the finish line) pass through the roof of an upright car, so only
// solid colliders count.
void CarRolledOver::onTriggerEnter(engine::physics::Collider& other) {
    if (other.isTrigger()) {
        return;
    }
    ++m_inside;
    isCarUpsideDown = true;
}

void CarRolledOver::onTriggerExit(engine::physics::Collider& other) {
    if (other.isTrigger()) {
        return;
    }
    m_inside = std::max(0, m_inside - 1);
    isCarUpsideDown = false;
}

void CarRolledOver::update() {
    if (m_inside > 0) {
        if (DrivingGameController* driving = DrivingGameController::Instance()) {
            driving->damageCar(kDamagePerFrame);
        }
    }
}

}  // namespace game
