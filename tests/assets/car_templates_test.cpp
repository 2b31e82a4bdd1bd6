/*
 * Checks that the cars listed in the shipped StaticData.plist can be loaded as templates and
 * driven at their listed figures. shippedCars() turns the plist's car section into plain records.
 * The test then takes each record through a fresh engine with one flat road, loads the template by
 * the car's key, compares the controller's settings with the record and drives the car. Component
 * types are registered first, before content is installed and templates are instantiated.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/content/content_setup.h"
#include "engine/content/resources.h"
#include "engine/content/template_asset.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/io/plist_codec.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle_controller.h"
#include "engine/setup/engine_setup.h"
#include "game/setup/game_setup.h"
#include "engine/core/fixed_step_runner.h"

using engine::GameObject;

namespace {

struct CarRecord {
    std::string key;
    float speed;
    float steering;
};

std::vector<CarRecord> shippedCars() {
    engine::io::Hashtable table;
    // EXPECT is used because gtest's ASSERT macros return void and can't stand in a function that
    // returns a value.
    EXPECT_TRUE(
        engine::io::PlistCodec::parseFile(std::string(STILLSHOT_ASSETS) + "/StaticData.plist", table));
    std::vector<CarRecord> cars;
    const auto* section = table->at("Cars").get<engine::io::Hashtable>();
    for (const auto& car : **(*section)->at("allCars").get<engine::io::ArrayList>()) {
        const auto& record = **car.get<engine::io::Hashtable>();
        cars.push_back({*record.at("carKey").get<std::string>(),
                        static_cast<float>(*record.at("speed").get<int>()),
                        static_cast<float>(*record.at("steering").get<int>())});
    }
    return cars;
}

}  // namespace

TEST(CarTemplates, every_car_of_the_garage_has_a_template_that_drives_with_its_figures) {
    engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
    // The templates carry the driving rules' components too.
    game::registerGameComponents(engine::content::ComponentRegistry::instance());
    std::vector<CarRecord> cars = shippedCars();
    ASSERT_EQ(cars.size(), 7u);
    for (const CarRecord& car : cars) {
        SCOPED_TRACE(car.key);
        // Built inside the loop, so each car gets its own world and none drives among the ones
        // before it.
        engine::Engine engine;
        engine::content::installContent(engine, STILLSHOT_ASSETS);
        engine.system<engine::physics::PhysicsWorld>();
        GameObject& road = engine.createObject("road");
        road.transform().setPosition({0, -0.5f, 0});
        road.addComponent<engine::physics::BoxCollider>().setSize({400, 1, 400});

        auto prototype = engine::content::Resources::load<engine::content::TemplateAsset>(car.key);
        ASSERT_NE(prototype, nullptr);
        GameObject& made = prototype->instantiate();
        made.transform().setPosition({0, 1.2f, 0});
        auto* vehicle = made.getComponent<engine::physics::VehicleController>();
        ASSERT_NE(vehicle, nullptr);
        // The record holds km/h and the controller m/s: a listed 180 must come out as 180 / 3.6 =
        // 50, within 0.01.
        EXPECT_NEAR(vehicle->settings().maxSpeed, car.speed / 3.6f, 0.01f);
        EXPECT_FLOAT_EQ(vehicle->settings().maxSteeringAngle, car.steering);

        engine::FixedStepRunner host(engine, 1.0f / 60.0f);
        host.runFrames(60);  // settle on the springs
        vehicle->setThrottle(1.0f);
        host.runFrames(180);
        EXPECT_GT(vehicle->forwardSpeed(), 5.0f);
        // The 5% margin lets the measured speed overshoot a little: a limit of 50 passes up to
        // 52.5.
        EXPECT_LE(vehicle->forwardSpeed(), vehicle->settings().maxSpeed * 1.05f);
    }
}
