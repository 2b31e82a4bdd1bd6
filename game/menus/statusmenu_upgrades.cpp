/*
 * Ties the upgrade screen's visibility to the showcase camera and the requirements panel. Showing
 * fills the panel even when there is no showcase; hiding only resets the camera and leaves the
 * panel's active state alone.
 */
#include "game/menus/statusmenu_upgrades.h"

#include "engine/core/game_object.h"
#include "game/menus/upgrade_showcase.h"
#include "game/menus/upgrades_menu_requirements_panel.h"

namespace game {

void StatusmenuUpgrades::onShow() {
    displayReqPanel();
    if (UpgradeShowcase* showcase = UpgradeShowcase::Instance()) {
        showcase->EnteringThisMenu();
    }
}

void StatusmenuUpgrades::onHide() {
    if (UpgradeShowcase* showcase = UpgradeShowcase::Instance()) {
        showcase->ResetCameraSettings();
    }
}

void StatusmenuUpgrades::displayReqPanel() {
    // Each call runs Init again, so the panel is refilled whenever it is displayed.
    if (UpgradesMenuRequirementsPanel* requirements = panel.get()) {
        requirements->gameObject().setActive(true);
        requirements->Init();
    }
}

void StatusmenuUpgrades::unDisplayReqPanel() {
    if (UpgradesMenuRequirementsPanel* requirements = panel.get()) {
        requirements->gameObject().setActive(false);
    }
}

}  // namespace game
