#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "game/menus/requirements_cell.h"

namespace game {

class LevelMeta;
class WeaponState;

/// The upgrade screen's panel of the selected mission's recommended figures against the equipped
/// rifle's: shown only while some recommendation counts.
class UpgradesMenuRequirementsPanel : public engine::Component {
public:
    ENGINE_CLONEABLE(UpgradesMenuRequirementsPanel)

    /// Damage, range, stability, reload time, zoom, clip size.
    std::vector<engine::Ref<RequirementsCell>> requirementsCells;
    engine::Ref<engine::ui::Image> bgImage;
    engine::Ref<engine::GameObject> mainPanel;

    /// Fills the cells for the selected mission and the equipped rifle; shows the panel only when a cell
    /// is shown.
    void Init();
    /// Fills the cells; a recommendation of 0 hides its cell.
    void InitYourCells(const LevelMeta* currentMeta, const WeaponState* currentWeapon);
    /// True only when every cell is hidden.
    bool AreRequirementsMet() const;
    void unInit() {}
};

}  // namespace game
