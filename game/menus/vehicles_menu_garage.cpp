/*
 * Runs the garage's action area and its purchases. The scroll panel supplies the selected key, the
 * handlers act on it through the controller, and after a successful change they call
 * carSelectionChanged so the controls match the new ownership. Each handler checks ownership again
 * at the tap instead of relying on which buttons are visible.
 */
#include "game/menus/vehicles_menu_garage.h"

#include <utility>

#include "game/data/global_data_handler.h"
#include "game/menus/vehicle_menu_features_panel.h"
#include "game/menus/vehicles_menu_garage_scroll_panel_buttons.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

void setShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->setActive(shown);
    }
}

void setShown(engine::ui::Button* button, bool shown) {
    if (button != nullptr) {
        button->gameObject().setActive(shown);
    }
}

void write(engine::ui::Text* text, int value) {
    if (text != nullptr) {
        text->setText(std::to_string(value));
    }
}

}  // namespace

void VehiclesMenuGarage::awake() {
    // The handlers hold a Ref and resolve it at each click, so a click does nothing once the
    // garage can no longer be reached.
    const engine::Ref<VehiclesMenuGarage> self(this);
    // Plain and mixed buttons share handlers, since the price is taken from the car and not from
    // the button.
    const std::pair<engine::Ref<engine::ui::Button>, void (VehiclesMenuGarage::*)()> buttons[] = {
        {equip, &VehiclesMenuGarage::equipButtonPressed},
        {moneyButton, &VehiclesMenuGarage::buyButtonPressed},
        {goldButton, &VehiclesMenuGarage::buyWithgoldPressed},
        {mixMoneyButton, &VehiclesMenuGarage::buyButtonPressed},
        {mixGoldButton, &VehiclesMenuGarage::buyWithgoldPressed},
    };
    for (const auto& [button, handler] : buttons) {
        if (engine::ui::Button* b = button.get()) {
            // The init capture is needed because a structured binding cannot be captured by name
            // before C++20.
            b->onClick.add([self, handler = handler] {
                if (VehiclesMenuGarage* garage = self.get()) {
                    (garage->*handler)();
                }
            });
        }
    }
}

void VehiclesMenuGarage::onShow() {
    carSelectionChanged(VehiclesMenuGarageScrollPanelButtons::kFirstCar);
}

// Without a list the answer is the first car, the same one onShow opens with.
std::string VehiclesMenuGarage::selectedKey() const {
    const VehiclesMenuGarageScrollPanelButtons* list = garagePanel.get();
    return list != nullptr ? list->currentSelectedCarKey : VehiclesMenuGarageScrollPanelButtons::kFirstCar;
}

void VehiclesMenuGarage::carSelectionChanged(const std::string& carKey) {
    // Everything is hidden first, so the branches below only switch on what applies, and a key
    // with no car model leaves the area empty.
    setShown(equip.get(), false);
    setShown(equipped.get(), false);
    setShown(moneyButton.get(), false);
    setShown(goldButton.get(), false);
    setShown(mixButton.get(), false);
    const GlobalGameController* controller = GlobalGameController::Instance();
    // Ownership is settled before any price is read, so an owned car never shows an offer.
    if (controller->isCarOwned(carKey)) {
        const bool isEquipped = carKey == controller->equippedCarKey;
        setShown(equipped.get(), isEquipped);
        setShown(equip.get(), !isEquipped);
        return;
    }
    const std::shared_ptr<CarModel> car = GlobalDataHandler::Instance()->getCarModelForKey(carKey);
    if (!car) {
        return;
    }
    // A price of 0 means that currency is not offered: 5000 money and 20 gold show the mixed
    // offer, 0 and 20 the gold button. With no gold price the money button shows, even for a price
    // of 0.
    if (car->goldPrice != 0 && car->price != 0) {
        setShown(mixButton.get(), true);
        write(mixMoneyText.get(), car->price);
        write(mixGoldText.get(), car->goldPrice);
    } else if (car->goldPrice != 0) {
        setShown(goldButton.get(), true);
        write(goldText.get(), car->goldPrice);
    } else {
        setShown(moneyButton.get(), true);
        write(moneyText.get(), car->price);
    }
}

void VehiclesMenuGarage::buyButtonPressed() {
    const std::string key = selectedKey();
    GlobalGameController* controller = GlobalGameController::Instance();
    const std::shared_ptr<CarModel> car = GlobalDataHandler::Instance()->getCarModelForKey(key);
    // An owned car is never charged again.
    if (!car || controller->isCarOwned(key) || !controller->isEnoughMoneyFor(car->price)) {
        return;
    }
    // setMoney takes the change and not the new balance, hence the minus sign; setGold is used the
    // same way.
    controller->setMoney(-car->price);
    controller->buyCar(key);
    // Comes after buyCar because it reads ownership; any earlier it would show the price offer
    // again.
    carSelectionChanged(key);
    if (VehiclesMenuGarageScrollPanelButtons* list = garagePanel.get()) {
        list->changeSelectedCar(key);
    }
}

void VehiclesMenuGarage::buyWithgoldPressed() {
    const std::string key = selectedKey();
    GlobalGameController* controller = GlobalGameController::Instance();
    const std::shared_ptr<CarModel> car = GlobalDataHandler::Instance()->getCarModelForKey(key);
    // A gold price of 0 means the car is not sold for gold, so the purchase is refused instead of
    // costing nothing.
    if (!car || controller->isCarOwned(key) || car->goldPrice == 0 ||
        !controller->isEnoughGold(car->goldPrice)) {
        return;
    }
    controller->setGold(-car->goldPrice);
    controller->buyCar(key);
    carSelectionChanged(key);
    if (VehiclesMenuGarageScrollPanelButtons* list = garagePanel.get()) {
        list->changeSelectedCar(key);
    }
}

void VehiclesMenuGarage::equipButtonPressed() {
    GlobalGameController* controller = GlobalGameController::Instance();
    const std::string key = selectedKey();
    // Only an owned car can be equipped; the equip control shows for owned cars alone.
    if (!controller->isCarOwned(key)) {
        return;
    }
    controller->equipThisCar(key);
    // The key is read back after equipping, so the area shows the car the controller holds as
    // equipped, not merely the one asked for.
    carSelectionChanged(controller->equippedCarKey);
    if (VehiclesMenuGarageScrollPanelButtons* list = garagePanel.get()) {
        if (VehicleMenuFeaturesPanel* panel = list->featuresPanel.get()) {
            // Redraws the car of the panel's own currentlySelectedVehicleKey, which is not set
            // here.
            panel->setCarValues();
        }
    }
}

}  // namespace game
