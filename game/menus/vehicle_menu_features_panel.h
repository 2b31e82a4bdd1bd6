#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"
#include "game/data/car_model.h"
#include "game/menus/vehicle_cell.h"

namespace game {

/// A car's figures as the garage shows them: speed, seconds to sixty, steering and durability, with
/// the car's health.
class VehicleMenuFeaturesPanel : public engine::Component {
public:
    ENGINE_CLONEABLE(VehicleMenuFeaturesPanel)

    /// Speed, acceleration, steering, durability.
    std::vector<engine::Ref<VehicleCell>> vehicleAttributes;
    engine::Ref<engine::ui::Text> vehicleName;
    /// The car's health; may be left out.
    engine::Ref<engine::ui::Text> healthNumber;
    std::string currentlySelectedVehicleKey = "coupe";
    std::shared_ptr<CarModel> currentCarModel;

    /// The seconds to sixty the garage shows for an acceleration figure: 11 less the figure.
    static int secondsToSixty(int acceleration);

    void initCarBars();
    void initCarTexts();
    /// Shows the car of currentlySelectedVehicleKey.
    void setCarValues();

protected:
    void onEnable() override;
};

}  // namespace game
