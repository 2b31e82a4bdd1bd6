#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/text.h"

namespace game {

/// The repair window ("Vehicles Menu - Repair"): what bringing the equipped car back to full health
/// costs, and the repair itself.
class VehicleRpairMenu : public engine::ui::MenuScreen {
public:
    std::unique_ptr<engine::Component> clone() const override {
        return std::make_unique<VehicleRpairMenu>(*this);
    }

    /// Money per missing health point.
    static constexpr std::int32_t kPricePerPoint = 15;

    engine::Ref<engine::ui::Text> moneyText;
    /// Shown when the car needs no repair.
    engine::Ref<engine::GameObject> noNeedRepairGr;
    engine::Ref<engine::ui::Button> repairButton;

    /// The repair price of a car at `health`: 1500 x (100 - health) / 100, nothing at full health.
    static std::int32_t repairPrice(std::int32_t health);

    /// Repairs the equipped car when the player has the price, then shows the window again.
    void repairButtonPressed();

protected:
    void awake() override;
    void onShow() override;
};

}  // namespace game
