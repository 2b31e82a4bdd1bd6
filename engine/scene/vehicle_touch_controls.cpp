#include "engine/scene/vehicle_touch_controls.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/vehicle_controller.h"
#include "engine/ui/joystick.h"
#include "engine/ui/selectable.h"

namespace engine::scene {

namespace {

// The stick's round range stretched onto a square, so a stick pushed to a diagonal (two keys held
// together) still gives full steering and full drive.
glm::vec2 squared(glm::vec2 axis) {
    float longest = std::max(std::abs(axis.x), std::abs(axis.y));
    if (longest < 1e-4f) {
        return glm::vec2(0.0f);
    }
    return glm::clamp(axis * (glm::length(axis) / longest), glm::vec2(-1.0f), glm::vec2(1.0f));
}

bool held(const Ref<ui::Selectable>& pedal) {
    const ui::Selectable* p = pedal.get();
    return p != nullptr && p->isActiveAndEnabled() && p->isPressed();
}

}  // namespace

void VehicleTouchControls::setVehicle(physics::VehicleController* car) {
    release();
    m_vehicle = car;
}

float VehicleTouchControls::steeringInput() const {
    const ui::Joystick* stick = joystick.get();
    return stick != nullptr && stick->isActiveAndEnabled() ? squared(stick->axis()).x : 0.0f;
}

float VehicleTouchControls::driveInput() const {
    const ui::Joystick* stick = joystick.get();
    float drive = stick != nullptr && stick->isActiveAndEnabled() ? squared(stick->axis()).y : 0.0f;
    drive += held(throttlePedal) ? 1.0f : 0.0f;
    drive -= held(brakePedal) ? 1.0f : 0.0f;
    return std::clamp(drive, -1.0f, 1.0f);
}

void VehicleTouchControls::update() {
    physics::VehicleController* car = m_vehicle.get();
    if (car == nullptr) {
        return;
    }
    float drive = driveInput();
    car->setSteering(steeringInput());
    if (drive >= 0.0f) {
        car->setThrottle(drive);
        car->setBrake(0.0f);
    } else if (car->forwardSpeed() > reverseBelowSpeed) {
        // Pulling back on a car still rolling forward brakes it; once it has all but stopped it reverses.
        car->setThrottle(0.0f);
        car->setBrake(-drive);
    } else {
        car->setThrottle(drive);
        car->setBrake(0.0f);
    }
}

void VehicleTouchControls::release() {
    if (physics::VehicleController* car = m_vehicle.get()) {
        car->setThrottle(0.0f);
        car->setBrake(0.0f);
        car->setSteering(0.0f);
    }
}

void VehicleTouchControls::onDisable() {
    release();
}

void VehicleTouchControls::remapReferences(const CloneMap& map) {
    joystick = map.map(joystick);
    throttlePedal = map.map(throttlePedal);
    brakePedal = map.map(brakePedal);
    m_vehicle = map.map(m_vehicle);
}

}  // namespace engine::scene
