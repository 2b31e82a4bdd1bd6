/*
 * Turns a hard enough impact with a tagged object into damage for the driving controller and a
 * crash sound.
 */
#include "game/driving/car_city_damage.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "game/driving/driving_game_controller.h"
#include "game/gameplay/sound_manager.h"

namespace game {

float CarCityDamage::damageAtSpeed(float speed) {
    // An impact at 5 gives ceiling(2.5) = 3.
    return speed > 1.0f ? std::ceil(speed * 0.5f) : 0.0f;
}

void CarCityDamage::onCollisionEnter(const engine::physics::Collision& collision) {
    const engine::GameObject* struck = collision.gameObject();
    if (struck == nullptr || !struck->compareTag("ZombieHit")) {
        return;
    }
    const float speed = glm::length(collision.relativeVelocity);
    if (speed <= 1.0f) {
        // Repeats the threshold of damageAtSpeed so that a light touch makes no sound either;
        // change both together.
        return;
    }
    if (DrivingGameController* driving = DrivingGameController::Instance()) {
        driving->damageCar(damageAtSpeed(speed));
    }
    SoundManager::Instance()->playCarHit();
}

}  // namespace game
