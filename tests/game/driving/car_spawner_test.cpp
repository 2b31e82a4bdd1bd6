/*
 * Builds a one-path scene with a traffic spawner and checks how many cars it makes, when they set
 * off and how a pause changes that. The spawner reads its settings when its object is activated,
 * and the quality setting it depends on is static, so it has to be set before makeTraffic is
 * called. The timing tests step through game time to points just before or after a start that is
 * due, and read whether a car's mover is moving.
 */
#include <gtest/gtest.h>

#include "engine/content/templates.h"
#include "engine/scene/waypoint_path.h"
#include "game/characters/paths_handler.h"
#include "game/driving/auto_car.h"
#include "game/driving/car_spawner.h"
#include "game/progression/global_game_controller.h"
#include "tests/game/driving/driving_world.h"

using game::testing::DrivingWorld;

namespace {

// A scene with one traffic path from (0, 0, 0) to (0, 0, 100) and a spawner of the shipped traffic
// cars, made after the paths.
game::CarSpawner& makeTraffic(DrivingWorld& world, int cars, bool withTemplates = true) {
    engine::GameObject& paths = world.engine.createObject("Paths");
    // Stays inactive until the path, its points and the handler are in place, so that the handler
    // wakes to a complete path.
    paths.setActive(false);
    engine::GameObject& path = world.engine.createObject("Path");
    path.transform().setParent(&paths.transform(), false);
    path.addComponent<engine::scene::WaypointPath>();
    for (float z : {0.0f, 100.0f}) {
        engine::GameObject& point = world.engine.createObject("Point");
        point.transform().setParent(&path.transform(), false);
        point.transform().setPosition({0.0f, 0.0f, z});
    }
    paths.addComponent<game::PathsHandler>();
    paths.setActive(true);
    engine::GameObject& holder = world.engine.createObject("Traffic");
    // The spawner is added to an inactive object so that its count and templates can be filled in
    // before it wakes.
    holder.setActive(false);
    auto& spawner = holder.addComponent<game::CarSpawner>();
    spawner.numberofCarsToSpawn = cars;
    if (withTemplates) {
        spawner.carsList = {engine::content::AssetRef{"TrafficSedan"},
                            engine::content::AssetRef{"TrafficVan"}};
    }
    // Activation makes the cars: callers count them right after this returns, without running a
    // frame.
    holder.setActive(true);
    return spawner;
}

}  // namespace

TEST(CarSpawner, a_weak_device_gets_half_the_traffic_and_none_below_two_cars) {
    struct Case {
        int wanted;
        bool highQuality;
        int spawned;
    };
    // The half is rounded down, so 3 gives 1 and 1 gives 0; at high quality the same single car is
    // kept.
    const Case cases[] = {{10, true, 10}, {10, false, 5}, {3, false, 1}, {1, false, 0}, {1, true, 1}};
    // The setting outlives each world, so its value is kept here and put back after the loop for
    // the tests that run later.
    const bool quality = game::GlobalGameController::highQualitySettings;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.wanted) + (c.highQuality ? " high" : " low"));
        DrivingWorld world;
        ASSERT_TRUE(world.booted);
        game::GlobalGameController::highQualitySettings = c.highQuality;
        EXPECT_EQ(static_cast<int>(makeTraffic(world, c.wanted).cars.size()), c.spawned);
    }
    game::GlobalGameController::highQualitySettings = quality;
}

TEST(CarSpawner, cars_start_one_after_another_and_a_spawner_without_templates_makes_none) {
    DrivingWorld world;
    ASSERT_TRUE(world.booted);
    game::GlobalGameController::highQualitySettings = true;
    // The holder is activated here as well, but with an empty template list, so a requested count
    // of 4 still yields no car.
    EXPECT_TRUE(makeTraffic(world, 4, false).cars.empty());
    game::CarSpawner& spawner = makeTraffic(world, 3);
    ASSERT_EQ(spawner.cars.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        game::AutoCar& car = *spawner.cars[i];
        // Delays grow by 5 seconds a car: 5, 10 and 15.
        EXPECT_FLOAT_EQ(car.delayStart, 5.0f * static_cast<float>(i + 1));
        EXPECT_NEAR(car.transform().position().z, 0.0f, 1e-4f) << "waits at its path's first point";
    }
    // 5.5 seconds lies between the first start at 5 and the second at 10, so exactly one of these
    // two cars may be moving.
    world.host.runGameSeconds(5.5f);
    EXPECT_TRUE(spawner.cars[0]->myMove->isMoving());
    EXPECT_FALSE(spawner.cars[1]->myMove->isMoving());
}

TEST(CarSpawner, a_pause_cancels_a_waiting_start_and_the_resume_schedules_it_with_the_same_delay) {
    DrivingWorld world;
    ASSERT_TRUE(world.booted);
    game::GlobalGameController::highQualitySettings = true;
    game::CarSpawner& spawner = makeTraffic(world, 2);
    ASSERT_EQ(spawner.cars.size(), 2u);
    world.host.runGameSeconds(6.0f);
    ASSERT_TRUE(spawner.cars[0]->myMove->isMoving());
    spawner.pauseAllCars();
    const float stoppedAt = spawner.cars[0]->transform().position().z;
    // 6 seconds before the pause and 6 during it make 12, past the second car's start at 10, so a
    // start that was still scheduled would show here.
    world.host.runGameSeconds(6.0f);
    EXPECT_FLOAT_EQ(spawner.cars[0]->transform().position().z, stoppedAt);
    EXPECT_FALSE(spawner.cars[1]->myMove->isMoving()) << "its start at 10 s was cancelled";
    spawner.resumeAllCars();
    // Delays count afresh from the resume, even for the car that was already driving: at 4.5
    // seconds the first still stands, at 5.5 it moves.
    world.host.runGameSeconds(4.5f);
    EXPECT_FALSE(spawner.cars[0]->myMove->isMoving());
    world.host.runGameSeconds(1.0f);
    EXPECT_TRUE(spawner.cars[0]->myMove->isMoving());
    EXPECT_GT(spawner.cars[0]->transform().position().z, stoppedAt) << "goes on from where it stopped";
    EXPECT_FALSE(spawner.cars[1]->myMove->isMoving());
    // Now 10.5 seconds after the resume, just past the second car's full delay of 10.
    world.host.runGameSeconds(5.0f);
    EXPECT_TRUE(spawner.cars[1]->myMove->isMoving());
}
