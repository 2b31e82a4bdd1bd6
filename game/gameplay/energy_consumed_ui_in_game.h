#pragma once

#include <memory>
#include <string>

#include "game/menus/energy_consumed_ui.h"

namespace game {

/// The energy popup of a mission scene, opened from the top bar or by a restart without enough energy:
/// like the main menu's, with the bare energy figure the mission needs.
class EnergyConsumedUIInGame : public EnergyConsumedUI {
public:
    std::unique_ptr<engine::Component> clone() const override { return engine::Component::clone(); }

protected:
    std::string requiredEnergyText() const override { return selectedMissionEnergy(); }
};

}  // namespace game
