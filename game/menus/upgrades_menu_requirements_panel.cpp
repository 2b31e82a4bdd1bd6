/*
 * Lines up the mission's recommended figures with the rifle's and decides whether the panel
 * appears. Init fetches both from the controller, InitYourCells fills the cells and switches them
 * on or off, and AreRequirementsMet then reads those switches back. The cells themselves are the
 * only record of the outcome.
 */
#include "game/menus/upgrades_menu_requirements_panel.h"

#include <cmath>

#include "game/data/level_meta.h"
#include "game/data/weapon_state.h"
#include "game/progression/global_game_controller.h"

namespace game {

void UpgradesMenuRequirementsPanel::Init() {
    const GlobalGameController* controller = GlobalGameController::Instance();
    InitYourCells(controller->selectedLevel.get(),
                  controller->equippedWeaponState ? &*controller->equippedWeaponState : nullptr);
    // Has to follow InitYourCells, or the answer would describe the cells as the previous mission
    // left them.
    if (engine::GameObject* panel = mainPanel.get()) {
        panel->setActive(!AreRequirementsMet());
    }
}

void UpgradesMenuRequirementsPanel::InitYourCells(const LevelMeta* currentMeta,
                                                  const WeaponState* currentWeapon) {
    struct Row {
        float required;
        float current;
        const char* modifier;
        const char* appender;
        bool lowerIsBetter;
    };
    const WeaponStats want = currentMeta != nullptr ? currentMeta->MyStats() : WeaponStats();
    const WeaponStats have = currentWeapon != nullptr ? currentWeapon->currentWeaponStats : WeaponStats();
    // Reload time comes before zoom here, unlike in the features panel, so indexes cannot be
    // shared between the two. Stability is passed as a fraction: 85 goes in as 0.85.
    const Row rows[6] = {
        {want.damage, have.damage, "N0", "", false},
        {want.range, have.range, "N0", "m", false},
        {want.stability / 100.0f, have.stability / 100.0f, "P1", "", false},
        {want.reloadTime, have.reloadTime, "F1", "s", true},
        {static_cast<float>(want.zoomValue), static_cast<float>(have.zoomValue), "N0", "x", false},
        {static_cast<float>(want.clipSize), static_cast<float>(have.clipSize), "N0", "", false},
    };
    for (std::size_t i = 0; i < requirementsCells.size() && i < 6; ++i) {
        RequirementsCell* cell = requirementsCells[i].get();
        if (cell == nullptr) {
            continue;
        }
        const Row& row = rows[i];
        // A mission that sets no figure (0, or none at all for the two decimal figures) hides its row.
        const bool counts = currentMeta != nullptr && !std::isnan(row.required) && row.required != 0.0f;
        cell->gameObject().setActive(counts);
        if (counts) {
            cell->InitValues(row.required, row.current, row.modifier, row.appender, row.lowerIsBetter);
        }
    }
}

// An empty list of cells also returns true, which keeps the panel hidden.
bool UpgradesMenuRequirementsPanel::AreRequirementsMet() const {
    for (const auto& ref : requirementsCells) {
        if (const RequirementsCell* cell = ref.get(); cell != nullptr && cell->gameObject().activeSelf()) {
            return false;
        }
    }
    return true;
}

}  // namespace game
