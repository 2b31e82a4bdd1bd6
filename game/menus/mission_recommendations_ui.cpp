/*
 * Switches on every requirement row, lets RequirementsCell fill them from the mission's and the
 * weapon's stats, and keeps the verdict for areRequirementsMet, which holds until the next
 * UpdateInfo.
 */
#include "game/menus/mission_recommendations_ui.h"

#include "engine/core/game_object.h"

namespace game {

void MissionRecommendationsUI::UpdateInfo(const LevelMeta& currentMeta, const WeaponState& currentWeapon) {
    for (const engine::Ref<RequirementsCell>& cell : requirementsCells) {
        if (cell) {
            cell->gameObject().setActive(true);
        }
    }
    m_areRequirementsMet = RequirementsCell::fillRows(requirementsCells, currentMeta.MyStats(),
                                                      currentWeapon.currentWeaponStats);
}

}  // namespace game
