#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/text.h"
#include "game/data/level_meta.h"
#include "game/data/weapon_state.h"
#include "game/menus/requirements_cell.h"

namespace game {

/// The popup shown when the rifle falls short of a mission's recommended figures: the rows that fail,
/// a way to the arsenal, and a start button that starts the mission anyway.
class MissionRequirementsPop : public engine::ui::MenuScreen {
public:
    std::vector<engine::Ref<RequirementsCell>> requirementsCells;
    engine::Ref<engine::ui::Button> arsenalButton;
    engine::Ref<engine::ui::Button> startButton;
    engine::Ref<engine::ui::Button> cancelButton;

    std::unique_ptr<engine::Component> clone() const override { return engine::Component::clone(); }

    void initYourCells(const LevelMeta& currentMeta, const WeaponState& currentWeapon);
    void arsenalButtonPressed();
    void startButtonPressed();
    void cancelButtonPressed();

protected:
    void awake() override;
    void update() override;
    void onShow() override;
};

}  // namespace game
