#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/data/utilities.h"
#include "game/data/weapon_stats.h"
#include "game/menus/upgrades_menu_ui_cell.h"

namespace game {

/// The upgrade screen's figures: the equipped rifle's current figures and what the next level of the
/// selected part would change.
class UpgradesMenuFeaturesPanelUI : public engine::Component {
public:
    ENGINE_CLONEABLE(UpgradesMenuFeaturesPanelUI)

    float maxDamageValue = 850.0f;
    float maxStabilityValue = 100.0f;
    float maxZoomValue = 25.0f;
    float maxClipSizeValue = 20.0f;
    float maxRangeValue = 3000.0f;
    float maxReloadValue = 1.5f;
    float tweenDuration = 0.5f;
    engine::Ref<engine::ui::Text> nameOfGun;
    /// Damage, range, stability, zoom, clip size, reload time.
    std::vector<engine::Ref<UpgradesMenuUICell>> cells;
    /// The previewed stats: the current ones with the next level of the previewed part.
    WeaponStats upgradedStats;

    /// Writes the current figures and moves their bars.
    void initOriginalValues();
    /// Previews the next level of a part and reports the preview.
    void ChangeUpgradeValues(Utilities::UpgradeType up);
    /// Shows the changes of the previewed level in the cells the part affects.
    void initUpgradedValues(Utilities::UpgradeType up);

protected:
    void onEnable() override;
};

}  // namespace game
