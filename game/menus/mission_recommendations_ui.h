#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/level_meta.h"
#include "game/data/weapon_state.h"
#include "game/gameplay/start_requirements_panel.h"
#include "game/menus/requirements_cell.h"

namespace game {

/// The recommended figures of the selected mission set against the equipped rifle's, one row each.
class MissionRecommendationsUI : public engine::Component, public StartRequirementsPanel {
public:
    /// Damage, range, stability, reload time, zoom, clip size.
    std::vector<engine::Ref<RequirementsCell>> requirementsCells;

    /// Shows every row the mission asks for and remembers whether the rifle meets them all.
    void UpdateInfo(const LevelMeta& currentMeta, const WeaponState& currentWeapon);
    bool areRequirementsMet() const override { return m_areRequirementsMet; }

private:
    bool m_areRequirementsMet = true;
};

}  // namespace game
