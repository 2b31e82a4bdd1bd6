#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine::ui {
class Joystick;
class Selectable;
}  // namespace engine::ui

namespace engine::physics {
class VehicleController;
}

namespace engine::scene {

/// The on-screen controls of a car: a stick whose sideways axis steers and whose forward axis drives
/// (forward to go, back to brake and then reverse), and two pedals held down for throttle and brake.
/// Every frame they set the throttle, brake and steering of the car they drive.
class VehicleTouchControls : public Component {
public:
    ENGINE_CLONEABLE(VehicleTouchControls)

    Ref<ui::Joystick> joystick;
    Ref<ui::Selectable> throttlePedal;
    Ref<ui::Selectable> brakePedal;
    /// Forward units/s below which pulling back reverses instead of braking.
    float reverseBelowSpeed = 1.0f;

    physics::VehicleController* vehicle() const { return m_vehicle.get(); }
    /// The car these controls drive from now on (nullptr for none); its controls start released.
    void setVehicle(physics::VehicleController* car);

    /// The steering (-1..1) and drive (-1 full back, 1 full forward) the controls hold now.
    float steeringInput() const;
    float driveInput() const;

protected:
    void update() override;
    void onDisable() override;
    void remapReferences(const CloneMap& map) override;

private:
    void release();

    Ref<physics::VehicleController> m_vehicle;
};

}  // namespace engine::scene
