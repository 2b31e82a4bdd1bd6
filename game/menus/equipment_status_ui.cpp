/*
 * Writes the equipped rifle's name and figures and the equipped car's name into three texts, read
 * from the game controller each time the panel is enabled. Each text is optional and filled
 * independently; without a controller all three keep their content.
 */
#include "game/menus/equipment_status_ui.h"

#include <cctype>

#include <fmt/format.h>

#include "game/data/global_data_handler.h"
#include "game/menus/requirements_cell.h"
#include "game/progression/global_game_controller.h"

namespace game {

void EquipmentStatusUI::onEnable() {
    refresh();
}

void EquipmentStatusUI::refresh() {
    const GlobalGameController* controller = GlobalGameController::registered();
    if (controller == nullptr) {
        return;
    }
    if (engine::ui::Text* name = rifleName.get()) {
        // A key without a model is shown as it is, so the name is never left over from another
        // rifle.
        const auto model = GlobalDataHandler::Instance()->getWeaponModelForKey(controller->equippedWeaponKey);
        name->setText(model ? model->nameOfGun : controller->equippedWeaponKey);
    }
    if (engine::ui::Text* stats = rifleStats.get(); stats != nullptr && controller->equippedWeaponState) {
        // The order of the values must match the scene's labels. Stability is held on a scale of
        // 100 and passed to the "P1" format as a fraction: 85 goes in as 0.85.
        const WeaponStats& s = controller->equippedWeaponState->currentWeaponStats;
        // The figures only, one a line: the window's own column beside them names each.
        stats->setText(fmt::format("{}\n{}x\n{}\n{}m\n{}\n{}s", RequirementsCell::format(s.damage, "N0"),
                                   s.zoomValue, s.clipSize, RequirementsCell::format(s.range, "N0"),
                                   RequirementsCell::format(s.stability / 100.0f, "P1"),
                                   RequirementsCell::format(s.reloadTime, "F1")));
    }
    if (engine::ui::Text* car = carName.get()) {
        // A copy, so the controller's key keeps its own case.
        std::string key = controller->equippedCarKey;
        for (char& c : key) {
            // The cast to unsigned char is needed because toupper is undefined for negative
            // values, which a plain char can hold.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        car->setText(key);
    }
}

}  // namespace game
