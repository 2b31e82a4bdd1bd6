#pragma once

#include "game/characters/driving_link.h"

namespace game {

/// The zombie drivers' view of the driving mission: the scene's DrivingGameController, when it has one.
class DrivingMissionLink : public DrivingLink {
public:
    engine::GameObject* car() const override;
    void damageCar(float amount) override;
    void aZombieWasKilled() override;
};

}  // namespace game
