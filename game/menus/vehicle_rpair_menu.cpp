#include "game/menus/vehicle_rpair_menu.h"

#include <algorithm>

#include "game/data/global_data_handler.h"
#include "game/menus/stat_formats.h"
#include "game/menus/vehicle_menu_features_panel.h"
#include "game/progression/global_game_controller.h"

namespace game {

std::int32_t VehicleRpairMenu::repairPrice(std::int32_t health) {
    // A health outside 0..100 (a damaged save) is read at the nearest end, so a repair never pays the
    // player and never costs more than a wreck's.
    return kPricePerPoint * (100 - std::clamp(health, 0, 100));
}

void VehicleRpairMenu::awake() {
    const engine::Ref<VehicleRpairMenu> self(this);
    if (engine::ui::Button* button = repairButton.get()) {
        button->onClick.add([self] {
            if (VehicleRpairMenu* menu = self.get()) {
                menu->repairButtonPressed();
            }
        });
    }
}

void VehicleRpairMenu::onShow() {
    const GlobalGameController* controller = GlobalGameController::Instance();
    const std::int32_t health = GlobalDataHandler::Instance()->GetCarHealth(controller->equippedCarKey);
    if (engine::ui::Text* text = moneyText.get()) {
        text->setText(StatFormats::n0(repairPrice(health)));
    }
    if (engine::GameObject* marker = noNeedRepairGr.get()) {
        marker->setActive(health >= 100);
    }
    // The window's own figures of the car show its health as it is now, after a repair too.
    if (VehicleMenuFeaturesPanel* panel = getComponentInChildren<VehicleMenuFeaturesPanel>()) {
        panel->currentlySelectedVehicleKey = controller->equippedCarKey;
        panel->setCarValues();
    }
}

void VehicleRpairMenu::repairButtonPressed() {
    GlobalGameController* controller = GlobalGameController::Instance();
    GlobalDataHandler* store = GlobalDataHandler::Instance();
    const std::int32_t price = repairPrice(store->GetCarHealth(controller->equippedCarKey));
    if (price > 0 && controller->isEnoughMoneyFor(price)) {
        controller->setMoney(-price);
        store->SaveCarHealth(controller->equippedCarKey, 100);
    }
    onShow();
}

}  // namespace game
