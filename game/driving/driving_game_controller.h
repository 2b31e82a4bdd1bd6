#pragma once

#include <string>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/core/transform.h"

namespace engine {
class GameObject;
}

namespace game {

class ZombieSpawner;

/// The rules of a driving mission: the equipped car created at the start point with its stored health,
/// the countdown, the zombies run down, damage to the car, and the endings by time-out and by a wrecked
/// car. The finish line decides the other endings. The mission's start button calls Init.
class DrivingGameController : public engine::ExpiringSingleton<DrivingGameController> {
public:
    /// Where the car is created.
    engine::Ref<engine::Transform> carStartPoint;
    engine::Ref<ZombieSpawner> zombieSpawner;
    /// The player's car, once spawned.
    engine::Ref<engine::GameObject> car;
    /// The driving camera.
    engine::Ref<engine::GameObject> mainCamera;
    /// The on-screen joystick of the car's controls.
    engine::Ref<engine::GameObject> joyStick;
    int totalZombiesKilled = 0;
    /// The car's full health: its durability.
    float totalCarHealth = 100.0f;
    float currentCarHealth = 0.0f;
    /// Seconds left.
    float initialTimer = 100.0f;
    /// The time-out ending has been started.
    bool _alreadyShowedMsg = false;

    float getInitialTimer() const { return initialTimer; }
    /// Starts the driving: the car, the zombies, the camera and the joystick.
    void Init();
    /// Creates the equipped car at the start point and gives it its stored health.
    void spawnVehicle();
    /// Takes damage from a zombie, a wall or rolling over; the first blow after the health has run
    /// out ends the mission.
    void damageCar(float damageValue);
    void aZombieWasKilled();

    /// The health percentage stored for a car: floor(100 × remaining / full).
    static int healthPercentage(float current, float total);

protected:
    void onEnable() override;
    void start() override;
    void update() override;

private:
    void saveHealth();

    std::string m_carKey;
    bool m_wreckEndingStarted = false;
};

}  // namespace game
