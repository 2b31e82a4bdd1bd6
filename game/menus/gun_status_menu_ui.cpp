/*
 * Loads the equipped rifle's state when the view is enabled and spreads its six figures over bars
 * and texts by index. The loaded state stays in currentWeapon until the next showing replaces it.
 */
#include "game/menus/gun_status_menu_ui.h"

#include "game/data/global_data_handler.h"
#include "game/menus/stat_formats.h"
#include "game/progression/global_game_controller.h"

namespace game {

void GunStatusMenuUI::onEnable() {
    equippedWeaponKey = GlobalGameController::Instance()->equippedWeaponKey;
    // Builds a fresh state on each showing, so a rifle equipped or upgraded in between is read
    // anew.
    currentWeapon.emplace(*GlobalDataHandler::Instance());
    currentWeapon->initWeaponStateWithKey(equippedWeaponKey);
    // Without a model the bars and texts keep what they showed before.
    if (!currentWeapon->myWeaponModel) {
        return;
    }
    const WeaponStats& now = currentWeapon->currentWeaponStats;
    float fills[6];
    StatFormats::fills(now, fills);
    // The bars jump straight to their fill, without a tween. Position i must mean the same stat in
    // allSliders, allTexts and the fills array.
    for (std::size_t i = 0; i < allSliders.size() && i < 6; ++i) {
        if (engine::ui::Image* slider = allSliders[i].get()) {
            slider->setFillAmount(fills[i]);
        }
    }
    // The status view gives the range in feet, where the arsenal and the upgrade screen say metres.
    const std::string texts[6] = {
        StatFormats::plain(now.damage),       StatFormats::plain(now.range) + "ft",
        StatFormats::f1(now.stability) + "%", std::to_string(now.zoomValue) + "x",
        std::to_string(now.clipSize),         StatFormats::plain(now.reloadTime) + "s",
    };
    // Bounded by its own list, so the view may have fewer texts than bars.
    for (std::size_t i = 0; i < allTexts.size() && i < 6; ++i) {
        if (engine::ui::Text* text = allTexts[i].get()) {
            text->setText(texts[i]);
        }
    }
    if (engine::ui::Text* name = weaponName.get()) {
        name->setText(currentWeapon->myWeaponModel->nameOfGun);
    }
}

}  // namespace game
