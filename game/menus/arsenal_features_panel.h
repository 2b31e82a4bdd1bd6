#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/menus/arsenal_cell.h"

namespace game {

/// The arsenal's stats panel: for the selected rifle, each figure as it is now and fully upgraded.
class ArsenalFeaturesPanel : public engine::Component {
public:
    ENGINE_CLONEABLE(ArsenalFeaturesPanel)

    /// Seconds the bars take to reach their figures.
    static constexpr float kBarSeconds = 0.5f;

    /// Damage, range, stability, zoom, clip size, reload time.
    std::vector<engine::Ref<ArsenalCell>> arsenalCells;
    engine::Ref<engine::ui::Text> gunName;

    /// Fills the panel with the rifle of `key`: its name, each figure now and fully upgraded.
    void initCells(const std::string& key);
    void gunChanged(const std::string& selectedGunKey) { initCells(selectedGunKey); }
};

}  // namespace game
