/*
 * Refreshes the driving display each frame from the current DrivingGameController. Texts are
 * written at once, while the health bar and the arrow are eased by short tweens. The display stays
 * untouched until the controller has a car.
 */
#include "game/driving/driving_level_ui_handler.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "game/characters/zombie_spawner.h"
#include "game/data/utilities.h"
#include "game/driving/driving_game_controller.h"

namespace game {

namespace {

constexpr float kTweenSeconds = 0.5f;

}  // namespace

void DrivingLevelUIHandler::awake() {
    if (!m_easyTouchDriverCvas) {
        m_easyTouchDriverCvas = engine::Engine::current().find("EasyTouchControlDriver");
    }
    // The start button shows the controls when the mission starts.
    if (engine::GameObject* controls = m_easyTouchDriverCvas.get()) {
        controls->setActive(false);
    }
}

// Points the references at the clone's own objects. A new Ref field needs a line here too; the
// tweens are not mapped.
void DrivingLevelUIHandler::remapReferences(const engine::CloneMap& map) {
    speedText = map.map(speedText);
    healthBar = map.map(healthBar);
    zombiesKilled = map.map(zombiesKilled);
    timeString = map.map(timeString);
    directionArrow = map.map(directionArrow);
    _carRigidBody = map.map(_carRigidBody);
    m_easyTouchDriverCvas = map.map(m_easyTouchDriverCvas);
}

float DrivingLevelUIHandler::arrowAngle(const engine::Transform& car, glm::vec3 target) {
    // Brings the target into the car's own frame, where z is ahead and x is to the right. A target
    // 5 units straight to the right gives atan2(5, 0), which is 90 degrees, returned as -90.
    const glm::vec3 local = glm::inverse(car.rotation()) * (target - car.position());
    // A target at the car, or straight above or below it, has no heading, so the arrow points
    // ahead.
    if (std::abs(local.x) < 1e-4f && std::abs(local.z) < 1e-4f) {
        return 0.0f;
    }
    // Right of the car's heading is clockwise on screen.
    return -glm::degrees(std::atan2(local.x, local.z));
}

void DrivingLevelUIHandler::update() {
    const DrivingGameController* driving = DrivingGameController::Instance();
    const engine::GameObject* car = driving != nullptr ? driving->car.get() : nullptr;
    if (car == nullptr) {
        return;
    }
    if (engine::ui::Text* kills = zombiesKilled.get()) {
        kills->setText(std::to_string(driving->totalZombiesKilled));
    }
    if (engine::ui::Text* time = timeString.get()) {
        time->setText(Utilities::FloatToTime(driving->initialTimer, "#00:00"));
    }
    if (engine::ui::Image* bar = healthBar.get()) {
        const float share =
            driving->totalCarHealth > 0.0f ? driving->currentCarHealth / driving->totalCarHealth : 0.0f;
        // One tween at a time, aimed afresh each frame, eases the bar towards the health.
        m_healthTween.kill();
        m_healthTween = engine::tween::fillAmount(*bar, share, kTweenSeconds);
    }
    const ZombieSpawner* spawner = driving->zombieSpawner.get();
    const engine::Transform* zombie = spawner != nullptr ? spawner->getMeClosestZombie(nullptr) : nullptr;
    // With no zombie found the arrow is given no new direction.
    if (engine::ui::Image* arrow = directionArrow.get(); arrow != nullptr && zombie != nullptr) {
        const float angle = arrowAngle(car->transform(), zombie->position());
        // The old turn is stopped first, so two tweens do not pull the arrow at once.
        m_arrowTween.kill();
        m_arrowTween = engine::tween::localRotateQuaternion(
            arrow->transform(), glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)),
            kTweenSeconds);
    }
}

}  // namespace game
