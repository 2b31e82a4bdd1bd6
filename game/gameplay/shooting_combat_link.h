#pragma once

#include "game/characters/combat_link.h"

namespace game {

/// The shooting mission's side of the criminals' combat: the mission controller's finish flag, the
/// red warning of the in-mission messages, the player's health and the scope's view camera.
class ShootingCombatLink : public CombatLink {
public:
    bool isGameFinished() const override;
    void showRedMessageForTime(engine::Component& host, const std::string& title, const std::string& text,
                               float seconds) override;
    void damagePlayer(engine::GameObject& player, int amount) override;
    engine::Transform* scopeCamera() const override;
};

}  // namespace game
