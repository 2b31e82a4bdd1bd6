#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class VehiclesMenuGarageScrollPanelButtons;

/// The garage's carousel of car models: it turns to the selected car, one seventh of a turn per step,
/// and keeps that car's button highlighted. It sits on the object that holds the models.
class VehicleShowcaseUIRotator : public engine::Component {
public:
    ENGINE_CLONEABLE(VehicleShowcaseUIRotator)

    /// The car models of the carousel, in order.
    static constexpr std::array<std::string_view, 7> kVehicleOrder = {"Sedan", "SUV",    "Coupe", "Taxi",
                                                                      "Limo",  "Pickup", "CopCar"};
    static constexpr float kStep = 360.0f / 7.0f;
    static constexpr float kTurnSeconds = 1.0f;

    int currentButtonIndex = 0;
    /// The car button kept selected.
    engine::Ref<engine::ui::Button> currentB;
    /// The first car button has been taken as currentB.
    bool alreadyFirstTime = false;
    engine::Ref<VehiclesMenuGarageScrollPanelButtons> scrollPanel;

    /// Turns the carousel to the car of `index`.
    void VehicleIndexChanged(int index);
    /// The model name of the current index; empty (logging "NO WEAPON FOUND") outside the seven.
    std::string GetSetGarageLastVehicleName() const;

protected:
    void update() override;
};

}  // namespace game
