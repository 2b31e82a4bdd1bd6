/*
 * Checks how two on-screen pedals become a car's throttle and brake. For each table row the test
 * presses buttons, gives the body a forward speed, runs one frame and reads what the controls
 * passed to the vehicle, then hides the controls.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle_controller.h"
#include "engine/scene/vehicle_touch_controls.h"
#include "engine/ui/button.h"
#include "engine/core/fixed_step_runner.h"

using engine::GameObject;

TEST(VehicleTouchControls, the_pedals_drive_and_brake_and_braking_a_stopped_car_reverses_it) {
    struct Case {
        const char* name;
        bool throttle;
        bool brake;
        float forwardSpeed;
        float wantThrottle;
        float wantBrake;
    };
    // The brake pedal's meaning depends on the forward speed: at 10 it brakes, at 0.5 it turns
    // into throttle -1, which is reverse.
    const Case cases[] = {
        {"gas from standing", true, false, 0.0f, 1.0f, 0.0f},
        {"brake while rolling", false, true, 10.0f, 0.0f, 1.0f},
        {"brake when all but stopped reverses", false, true, 0.5f, -1.0f, 0.0f},
        {"both pedals cancel out", true, true, 5.0f, 0.0f, 0.0f},
        {"nothing held", false, false, 5.0f, 0.0f, 0.0f},
    };
    // A new engine per row keeps held buttons and speeds from carrying over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        engine::FixedStepRunner host(engine, 1.0f / 60.0f);
        GameObject& car = engine.createObject("car");
        auto& body = car.addComponent<engine::physics::Rigidbody>();
        body.setUseGravity(false);
        auto& vehicle = car.addComponent<engine::physics::VehicleController>();
        GameObject& controls = engine.createObject("controls");
        auto& gas = engine.createObject("gas").addComponent<engine::ui::Button>();
        auto& brake = engine.createObject("brake").addComponent<engine::ui::Button>();
        auto& touch = controls.addComponent<engine::scene::VehicleTouchControls>();
        touch.throttlePedal = &gas;
        touch.brakePedal = &brake;
        touch.setVehicle(&vehicle);
        if (c.throttle) {
            // No pointer-up follows, so the button is still held when the frame runs.
            gas.onPointerDown({});
        }
        if (c.brake) {
            brake.onPointerDown({});
        }
        // The car is unrotated, so +z is forward. The speed must be set before the frame in which
        // the controls read it.
        body.setVelocity({0.0f, 0.0f, c.forwardSpeed});
        host.runFrames(1);
        EXPECT_FLOAT_EQ(vehicle.throttle(), c.wantThrottle);
        EXPECT_FLOAT_EQ(vehicle.brake(), c.wantBrake);
        // Hidden controls let go of the car.
        controls.setActive(false);
        EXPECT_FLOAT_EQ(vehicle.throttle(), 0.0f);
        EXPECT_FLOAT_EQ(vehicle.brake(), 0.0f);
    }
}
