#pragma once

#include <memory>

#include "game/characters/installed_link.h"

namespace engine {
class GameObject;
}

namespace game {

/// What the zombie drivers ask of the driving mission: the player's car, damage to it and the kill
/// count. The driving mission installs its implementation; until then there is no car, and damage and
/// kills go nowhere.
class DrivingLink : public InstalledLink<DrivingLink> {
public:
    virtual ~DrivingLink() = default;

    /// The player's car (`DrivingGameController.car`), nullptr when there is none.
    virtual engine::GameObject* car() const = 0;
    /// `DrivingGameController.damageCar(amount)`.
    virtual void damageCar(float amount) = 0;
    /// `DrivingGameController.aZombieWasKilled()`.
    virtual void aZombieWasKilled() = 0;

private:
    friend class InstalledLink<DrivingLink>;
    /// The link with nothing installed.
    static DrivingLink& none();
};

}  // namespace game
