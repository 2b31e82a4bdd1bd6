#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/text.h"

namespace game {

class ScrollRectSnap_CS;
class VehicleShowcaseUIRotator;
class VehiclesMenuGarageScrollPanelButtons;

/// The garage ("Vehicles Menu - Garage"): the seven cars, bought with money or gold at a tap and
/// equipped once owned.
class VehiclesMenuGarage : public engine::ui::MenuScreen {
public:
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<VehiclesMenuGarage>(*this);
    }

    // The action area: at most one of the five is shown.
    engine::Ref<engine::ui::Button> equip;
    engine::Ref<engine::GameObject> equipped;
    engine::Ref<engine::ui::Button> moneyButton;
    engine::Ref<engine::ui::Button> goldButton;
    /// The mixed offer, with a money and a gold button of its own.
    engine::Ref<engine::GameObject> mixButton;
    engine::Ref<engine::ui::Button> mixMoneyButton;
    engine::Ref<engine::ui::Button> mixGoldButton;
    engine::Ref<VehiclesMenuGarageScrollPanelButtons> garagePanel;
    engine::Ref<engine::ui::Text> moneyText;
    engine::Ref<engine::ui::Text> goldText;
    engine::Ref<engine::ui::Text> mixMoneyText;
    engine::Ref<engine::ui::Text> mixGoldText;
    engine::Ref<VehicleShowcaseUIRotator> vehicleShowcase;
    engine::Ref<ScrollRectSnap_CS> scrollRefRect;

    /// Shows the action area for a car: equip controls when owned, else its price offer.
    void carSelectionChanged(const std::string& carKey);
    /// Buys the selected car with money when the player has its price.
    void buyButtonPressed();
    /// Buys the selected car with gold when the player has its gold price.
    void buyWithgoldPressed();
    /// Equips the selected car.
    void equipButtonPressed();
    /// The selected car's key.
    std::string selectedKey() const;

protected:
    void awake() override;
    void onShow() override;
};

}  // namespace game
