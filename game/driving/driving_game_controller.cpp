/*
 * Runs a driving mission from the start button to its end. Init spawns the equipped car first,
 * then starts the zombies, the camera and the joystick. While a car exists, update counts the
 * timer down; damageCar lowers the health and keeps its percentage in the saved data. Both can
 * start the losing end through endMission, each behind its own flag, and neither does so once the
 * GameController reports the game finished.
 */
#include "game/driving/driving_game_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/content/resources.h"
#include "engine/content/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/follow_camera.h"
#include "engine/physics/vehicle_controller.h"
#include "engine/scene/vehicle_touch_controls.h"
#include "engine/ui/button.h"
#include "game/characters/zombie_spawner.h"
#include "game/data/global_data_handler.h"
#include "game/driving/smooth_follow.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/other_ui_controller.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

constexpr const char* kLostText = "Time's Up!";

// With no GameController this is false, so the timer and the damage still work in a scene without
// a mission.
bool missionFinished() {
    const GameController* mission = GameController::Instance();
    return mission != nullptr && mission->isGameFinished;
}

// The routine runs on the calling component, not on the mission. Without a mission the call does
// nothing.
void endMission(engine::Component& host, bool won, const char* text) {
    if (GameController* mission = GameController::Instance()) {
        host.startRoutine(mission->MissionEnded(won, text));
    }
}

}  // namespace

int DrivingGameController::healthPercentage(float current, float total) {
    // No full health counts as 0 percent, which also avoids a division by zero.
    if (total <= 0.0f) {
        return 0;
    }
    // Rounds down: 50 of 150 is 33.3 and gives 33, and a remainder under one percent gives 0.
    return static_cast<int>(std::floor(current / total * 100.0f));
}

void DrivingGameController::onEnable() {
    if (engine::GameObject* stick = joyStick.get()) {
        stick->setActive(false);
    } else {
        engine::Log::warning("DrivingGameController has no joystick to hide");
    }
    const GlobalGameController* controller = GlobalGameController::registered();
    const int levelNumber = controller != nullptr && controller->selectedLevel
                                ? controller->selectedLevel->LevelInfo().levelNumber
                                : 0;
    // Higher levels get less time, within 100 to 110 seconds: a starting value of 120 becomes 106
    // at level 7 and is cut to 110 at level 0, which also stands for no selected level.
    initialTimer = std::clamp(initialTimer - 2.0f * static_cast<float>(levelNumber), 100.0f, 110.0f);
}

void DrivingGameController::start() {
    // The start screen's button starts the driving as well as the mission.
    auto* screens = engine::Engine::current().findObjectOfType<OtherUiController>(true);
    if (engine::ui::Button* startButton = screens != nullptr ? screens->startButton.get() : nullptr) {
        // The handler tests its Ref on each click, so a click with the controller gone does
        // nothing.
        startButton->onClick.add([self = engine::Ref<DrivingGameController>(this)] {
            if (DrivingGameController* driving = self.get()) {
                driving->Init();
            }
        });
    }
}

void DrivingGameController::Init() {
    // A second press must not create another car or start the zombies again.
    if (car) {
        return;
    }
    spawnVehicle();
    if (ZombieSpawner* spawner = zombieSpawner.get()) {
        spawner->Init();
    }
    if (engine::GameObject* camera = mainCamera.get()) {
        if (auto* follow = camera->getComponent<SmoothFollow>()) {
            follow->Init();
        }
    }
    if (engine::GameObject* stick = joyStick.get()) {
        stick->setActive(true);
    }
}

void DrivingGameController::spawnVehicle() {
    GlobalGameController* controller = GlobalGameController::Instance();
    m_carKey = controller->equippedCarKey;
    auto prototype = engine::content::Resources::load<engine::content::TemplateAsset>(m_carKey);
    // Without a template the car stays null, so the countdown does not run and a later Init tries
    // again.
    if (!prototype) {
        engine::Log::error("No car template for the car key " + m_carKey);
        return;
    }
    engine::GameObject& made = prototype->instantiate();
    if (engine::Transform* start = carStartPoint.get()) {
        made.transform().setPosition(start->position());
        made.transform().setRotation(start->rotation());
    }
    made.setName(m_carKey);
    car = &made;

    auto* vehicle = made.getComponent<engine::physics::VehicleController>();
    if (engine::GameObject* camera = mainCamera.get(); camera != nullptr && vehicle != nullptr) {
        if (auto* follow = camera->getComponent<engine::physics::FollowCamera>()) {
            follow->setPlayerCar(*vehicle);
        }
    }
    if (auto* controls =
            engine::Engine::current().findObjectOfType<engine::scene::VehicleTouchControls>(true)) {
        controls->setVehicle(vehicle);
    }

    // Without an equipped model the full health keeps the value it already has.
    totalCarHealth = controller->equippedCarModel
                         ? static_cast<float>(controller->equippedCarModel->durability)
                         : totalCarHealth;
    // The store holds a percentage, turned into health and rounded up: 33 percent of 150 is 49.5
    // and becomes 50. Saving 50 of 150 rounds down to 33 again, so loading and saving alone does
    // not wear this car.
    const int stored = GlobalDataHandler::Instance()->GetCarHealth(m_carKey);
    currentCarHealth = std::ceil(totalCarHealth * static_cast<float>(stored) / 100.0f);
}

void DrivingGameController::update() {
    // The clamp below stops the timer at 0, so this test succeeds on the frame after it runs out.
    // The flag keeps later frames from starting the ending again while the mission is not yet
    // marked finished.
    if (initialTimer <= 0.0f && !missionFinished() && !_alreadyShowedMsg) {
        endMission(*this, false, kLostText);
        _alreadyShowedMsg = true;
    } else if (!missionFinished() && car) {
        initialTimer -= engine::Time::deltaTime();
    }
    initialTimer = std::clamp(initialTimer, 0.0f, 1000.0f);
}

void DrivingGameController::damageCar(float damageValue) {
    // The blow that empties the health does not end the mission: 30 damage on 20 health is clamped
    // to 0 below, and the next call takes this branch.
    if (currentCarHealth <= 0.0f && !missionFinished()) {
        // A wrecked car ends the mission once, with the time-out's words.
        if (!m_wreckEndingStarted) {
            m_wreckEndingStarted = true;
            endMission(*this, false, kLostText);
        }
    } else if (!missionFinished()) {
        currentCarHealth -= damageValue;
    }
    currentCarHealth = std::clamp(currentCarHealth, 0.0f, totalCarHealth);
    saveHealth();
}

void DrivingGameController::saveHealth() {
    // spawnVehicle sets the key; before that there is no car to store health for.
    if (m_carKey.empty()) {
        return;
    }
    GlobalDataHandler* store = GlobalDataHandler::Instance();
    const int percentage = healthPercentage(currentCarHealth, totalCarHealth);
    // The state file is written whole on every save; a car rolling on its roof takes damage every frame,
    // so the file is only written when the stored figure changes.
    if (store->GetCarHealth(m_carKey) != percentage) {
        store->SaveCarHealth(m_carKey, percentage);
    }
}

void DrivingGameController::aZombieWasKilled() {
    totalZombiesKilled += 1;
}

}  // namespace game
