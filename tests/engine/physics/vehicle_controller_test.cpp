/*
 * Drives a four-wheeled car over flat ground at 60 steps a second and checks its speed, steering
 * and wheel placement, and the camera that trails it. buildCar assembles ground, body, controller
 * and wheels. The tests then set throttle, brake or steering, let game time pass, and read the
 * result from the controller and the transforms. Inputs stay as set until changed, so a test that
 * brakes first takes the throttle back to zero.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/follow_camera.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle_controller.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using namespace engine::physics;

namespace {

// Handles to a car that the engine owns; they are valid only while that engine lives. The wheels
// are in creation order, the front pair first.
struct Car {
    GameObject* root;
    VehicleController* controller;
    std::vector<Transform*> wheels;
};

Car buildCar(Engine& engine, VehicleSettings settings = {}) {
    GameObject& ground = engine.createObject("ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({400, 1, 400});

    GameObject& car = engine.createObject("car");
    car.transform().setPosition({0, 1.2f, 0});
    car.addComponent<BoxCollider>().setSize({1.8f, 0.8f, 4});
    car.addComponent<Rigidbody>();
    auto& controller = car.addComponent<VehicleController>();
    Car out{&car, &controller, {}};
    std::vector<Ref<Transform>> front;
    std::vector<Ref<Transform>> rear;
    for (glm::vec3 at : {glm::vec3(-0.9f, -0.4f, 1.4f), glm::vec3(0.9f, -0.4f, 1.4f),
                         glm::vec3(-0.9f, -0.4f, -1.4f), glm::vec3(0.9f, -0.4f, -1.4f)}) {
        GameObject& wheel = engine.createObject("wheel");
        // The wheel's place is given in the car's own frame, so it is parented first and then
        // positioned locally. Forward is +z, and the sign of z decides which axle a wheel joins.
        wheel.transform().setParent(&car.transform(), false);
        wheel.transform().setLocalPosition(at);
        (at.z > 0 ? front : rear).emplace_back(&wheel.transform());
        out.wheels.push_back(&wheel.transform());
    }
    controller.setSettings(settings);
    controller.setFrontWheels(front);
    controller.setRearWheels(rear);
    return out;
}

}  // namespace

TEST(VehicleController, accelerates_under_throttle_and_slows_under_brake) {
    Engine engine;
    Car car = buildCar(engine);
    engine::FixedStepRunner host(engine, 1.0f / 60.0f);
    host.runGameSeconds(1.0f);  // settle on the springs
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(car.controller->wheelGrounded(i)) << i;
    }
    // A parked car reads a little upward speed: Bullet's springs push after it moves the body.
    EXPECT_LT(car.controller->speed(), 0.3f);

    car.controller->setThrottle(1.0f);
    host.runGameSeconds(1.0f);
    float afterOne = car.controller->forwardSpeed();
    host.runGameSeconds(1.0f);
    float afterTwo = car.controller->forwardSpeed();
    EXPECT_GT(afterOne, 2.0f);
    // Comparing two readings a second apart shows that the car is still gaining speed, not just
    // that it moved once.
    EXPECT_GT(afterTwo, afterOne + 1.0f);
    EXPECT_GT(car.root->transform().position().z, 5.0f);
    EXPECT_NEAR(car.root->transform().position().x, 0.0f, 0.1f);
    EXPECT_NEAR(car.controller->speedKmh(), car.controller->speed() * 3.6f, 1e-4f);

    car.controller->setThrottle(0.0f);
    car.controller->setBrake(1.0f);
    host.runGameSeconds(0.5f);
    EXPECT_LT(car.controller->forwardSpeed(), afterTwo - 2.0f);
    host.runGameSeconds(3.0f);
    EXPECT_LT(car.controller->speed(), 0.3f);
    // Forward speed gets a tighter limit than the total speed, because the small vertical motion
    // of the springs counts only in the total.
    EXPECT_NEAR(car.controller->forwardSpeed(), 0.0f, 0.05f);

    // Wheels ride along under the body.
    for (Transform* wheel : car.wheels) {
        // Taking the wheel's position back into the car's frame removes the distance driven and
        // any tilt of the body. Sideways and lengthwise offsets must stay within 0.02, while
        // height may vary by 0.3 for the spring travel.
        glm::vec3 local = car.root->transform().inverseTransformPoint(wheel->position());
        EXPECT_NEAR(std::abs(local.x), 0.9f, 0.02f);
        EXPECT_NEAR(std::abs(local.z), 1.4f, 0.02f);
        EXPECT_NEAR(local.y, -0.4f, 0.3f);
    }
}

TEST(VehicleController, keeps_to_its_top_speed_and_turns_towards_its_steering) {
    Engine engine;
    VehicleSettings settings;
    settings.maxSpeed = 8.0f;
    Car car = buildCar(engine, settings);
    engine::FixedStepRunner host(engine, 1.0f / 60.0f);
    host.runGameSeconds(0.5f);
    car.controller->setThrottle(1.0f);
    // Six seconds at full throttle would pass 8 if nothing limited it; the band of 0.6 allows for
    // the limiter hovering around the top speed.
    host.runGameSeconds(6.0f);
    EXPECT_NEAR(car.controller->forwardSpeed(), 8.0f, 0.6f);

    car.controller->setSteering(1.0f);
    host.runGameSeconds(1.0f);
    glm::vec3 heading = car.root->transform().forward();
    // The throttle is still on during the turn. A forward x above 0.3 means the heading has swung
    // more than about 17 degrees from +z.
    EXPECT_GT(heading.x, 0.3f);  // turned right, towards +x
    EXPECT_GT(car.root->transform().position().x, 0.5f);
    EXPECT_GT(car.root->transform().up().y, 0.9f);  // still on its wheels
}

TEST(FollowCamera, follows_the_player_car_from_behind_and_above) {
    Engine engine;
    Car car = buildCar(engine);
    GameObject& camera = engine.createObject("camera");
    auto& follow = camera.addComponent<FollowCamera>();
    follow.setPlayerCar(*car.controller);
    glm::vec3 start = car.root->transform().position();
    // No frame has run, so assigning the car must place the camera at once. The car still faces
    // +z, which makes minus z behind it.
    EXPECT_NEAR(
        glm::distance(camera.transform().position(), start + glm::vec3(0, follow.height, -follow.distance)),
        0.0f, 1e-3f);

    engine::FixedStepRunner host(engine, 1.0f / 60.0f);
    car.controller->setThrottle(1.0f);
    host.runGameSeconds(2.0f);
    car.controller->setThrottle(0.0f);
    car.controller->setBrake(1.0f);
    // Bringing the car to rest gives the camera a fixed place to arrive at before its position is
    // compared.
    host.runGameSeconds(3.0f);
    glm::vec3 target = car.root->transform().position();
    glm::vec3 behind =
        target - car.root->transform().forward() * follow.distance + glm::vec3(0, follow.height, 0);
    EXPECT_NEAR(glm::distance(camera.transform().position(), behind), 0.0f, 0.1f);
    glm::vec3 toCar =
        glm::normalize(target + glm::vec3(0, follow.lookHeight, 0) - camera.transform().position());
    // A dot product above 0.999 keeps the aim within about 2.6 degrees of the look point above the
    // car.
    EXPECT_GT(glm::dot(camera.transform().forward(), toCar), 0.999f);
}
