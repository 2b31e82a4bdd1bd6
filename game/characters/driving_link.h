#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace game {

/// What the zombie drivers ask of the driving mission: the player's car, damage to it and the kill
/// count. The driving mission installs its implementation; until then there is no car, and damage and
/// kills go nowhere.
class DrivingLink {
public:
    virtual ~DrivingLink() = default;

    /// The player's car (`DrivingGameController.car`), nullptr when there is none.
    virtual engine::GameObject* car() const = 0;
    /// `DrivingGameController.damageCar(amount)`.
    virtual void damageCar(float amount) = 0;
    /// `DrivingGameController.aZombieWasKilled()`.
    virtual void aZombieWasKilled() = 0;

    /// The installed implementation, or the one without a car.
    static DrivingLink& current();
    /// Installs an implementation for the rest of the run (nullptr goes back to none).
    static void install(std::unique_ptr<DrivingLink> link);
};

}  // namespace game
