/*
 * Fills the car's bars and texts from one CarModel. Enabling the panel takes the model and key of
 * the equipped car, while setCarValues looks up the model for currentlySelectedVehicleKey, so a
 * caller sets that key first. Both paths end in the same two fill methods.
 */
#include "game/menus/vehicle_menu_features_panel.h"

#include "game/data/constants.h"
#include "game/data/global_data_handler.h"
#include "game/progression/global_game_controller.h"

namespace game {

// A higher acceleration gives fewer seconds: with a maximum of 11, a figure of 4 shows as 7 and a
// figure of 11 as 0.
int VehicleMenuFeaturesPanel::secondsToSixty(int acceleration) {
    return Constants::maxAcceleration - acceleration;
}

void VehicleMenuFeaturesPanel::onEnable() {
    const GlobalGameController* controller = GlobalGameController::Instance();
    currentCarModel = controller->equippedCarModel;
    currentlySelectedVehicleKey = controller->equippedCarKey;
    initCarBars();
    initCarTexts();
}

void VehicleMenuFeaturesPanel::initCarBars() {
    const CarModel* car = currentCarModel.get();
    if (car == nullptr) {
        return;
    }
    // Both sides are cast before dividing, as whole-number division would turn every partly filled
    // bar into 0. The second bar follows the seconds, so an acceleration of 4 fills 7/11 of it.
    const float fills[4] = {
        static_cast<float>(car->speed) / static_cast<float>(Constants::maxSpeedValue),
        static_cast<float>(secondsToSixty(car->acceleration)) /
            static_cast<float>(Constants::maxAcceleration),
        static_cast<float>(car->steering) / static_cast<float>(Constants::maxSteeringValue),
        static_cast<float>(car->durability) / static_cast<float>(Constants::maxDurabilityValue),
    };
    for (std::size_t i = 0; i < vehicleAttributes.size() && i < 4; ++i) {
        VehicleCell* cell = vehicleAttributes[i].get();
        if (engine::ui::Image* bar = cell != nullptr ? cell->progressBar.get() : nullptr) {
            bar->setFillAmount(fills[i]);
        }
    }
}

void VehicleMenuFeaturesPanel::initCarTexts() {
    const CarModel* car = currentCarModel.get();
    if (car == nullptr) {
        return;
    }
    const std::string texts[4] = {
        std::to_string(car->speed) + "mph",
        std::to_string(secondsToSixty(car->acceleration)) + "s",
        std::to_string(car->steering) + "/" + std::to_string(Constants::maxSteeringValue),
        std::to_string(car->durability) + "/" + std::to_string(Constants::maxDurabilityValue),
    };
    for (std::size_t i = 0; i < vehicleAttributes.size() && i < 4; ++i) {
        VehicleCell* cell = vehicleAttributes[i].get();
        if (engine::ui::Text* text = cell != nullptr ? cell->text.get() : nullptr) {
            text->setText(texts[i]);
        }
    }
    // The key itself serves as the displayed name.
    if (engine::ui::Text* name = vehicleName.get()) {
        name->setText(currentlySelectedVehicleKey);
    }
    // Health is asked of the data handler on each call, so a repair appears as soon as the texts
    // are written again.
    if (engine::ui::Text* health = healthNumber.get()) {
        health->setText(std::to_string(GlobalDataHandler::Instance()->GetCarHealth(car->carKey)) + "%");
    }
}

// When the lookup gives null, both fill methods return early and the previous car's figures stay
// on display.
void VehicleMenuFeaturesPanel::setCarValues() {
    currentCarModel = GlobalDataHandler::Instance()->getCarModelForKey(currentlySelectedVehicleKey);
    initCarTexts();
    initCarBars();
}

}  // namespace game
