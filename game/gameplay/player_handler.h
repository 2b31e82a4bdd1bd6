#pragma once

#include "engine/core/component.h"

namespace game {

/// The player's health in a shooting mission: it recovers over time, enemy fire takes it, and its end
/// ends the mission (once).
class PlayerHandler : public engine::Component {
public:
    ENGINE_CLONEABLE(PlayerHandler)

    float maxHP = 300.0f;
    float HP = 100.0f;
    /// Health regained per second.
    float recoverSpeed = 1.0f;
    /// The death has been reported.
    bool alreadyShowedMsg = false;

    /// Enemy fire: takes health, sounds, and at 0 shows the blood and ends the mission as lost.
    void Damage(int amount);

protected:
    void start() override;
    void update() override;
};

}  // namespace game
