/*
 * Runs the two chase cameras in a booted driving world for a set amount of game time and compares
 * where they end up, and where they look, with positions worked out by hand. A test builds its own
 * DrivingWorld, so no object carries over to the next one. SmoothFollow needs its target and body
 * assigned and then a call to Init, while CarSmoothFollow follows as soon as it has a target.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/driving/car_smooth_follow.h"
#include "game/driving/smooth_follow.h"
#include "tests/game/driving/driving_world.h"

using game::testing::DrivingWorld;

TEST(SmoothFollow, waits_for_init_then_closes_on_its_place_behind_the_target_at_its_damping_speed) {
    DrivingWorld world;
    ASSERT_TRUE(world.booted);
    engine::GameObject& target = world.engine.createObject("Target");
    target.transform().setPosition({0.0f, 0.0f, 100.0f});
    engine::GameObject& camera = world.engine.createObject("Camera");
    auto& body = camera.addComponent<engine::physics::Rigidbody>();
    // A kinematic body is not moved by gravity or contacts, so the distance measured below comes
    // from the follow script.
    body.setIsKinematic(true);
    auto& follow = camera.addComponent<game::SmoothFollow>();
    follow.target = &target.transform();
    follow.rBody = &body;
    // Target and body are already set during this second, so staying at the origin shows that Init
    // starts the following, not the assignment.
    world.host.runGameSeconds(1.0f);
    EXPECT_EQ(camera.transform().position(), glm::vec3(0.0f)) << "not started";
    follow.Init();
    world.host.runGameSeconds(1.0f);
    // 6 units a second towards (0, 1, 97), 3 behind and 1 above the target.
    EXPECT_NEAR(glm::length(camera.transform().position()), 6.0f, 0.15f);
    // The way from the origin to (0, 1, 97) is about 97 units, a little over 16 seconds at 6 units
    // a second, so 20 more seconds are enough to arrive.
    world.host.runGameSeconds(20.0f);
    EXPECT_LT(glm::distance(camera.transform().position(), glm::vec3(0.0f, 1.0f, 97.0f)), 0.01f);
    const glm::vec3 look = glm::normalize(glm::vec3(0.0f, -1.0f, 3.0f));
    EXPECT_GT(glm::dot(camera.transform().forward(), look), 0.999f) << "looks at the target";
}

TEST(SmoothFollow, without_a_target_says_so_and_switches_itself_off) {
    DrivingWorld world;
    ASSERT_TRUE(world.booted);
    engine::LogCapture log;
    auto& follow = world.engine.createObject("Chase Cam").addComponent<game::SmoothFollow>();
    follow.Init();
    world.host.runFrames(2);
    EXPECT_FALSE(follow.enabled());
    EXPECT_TRUE(log.contains("No target is set in the SmoothFollow Script attached to Chase Cam"));
}

TEST(CarSmoothFollow, settles_behind_and_above_its_target_looking_over_it) {
    DrivingWorld world;
    ASSERT_TRUE(world.booted);
    engine::GameObject& target = world.engine.createObject("Target");
    target.transform().setPosition({10.0f, 0.0f, 50.0f});
    // A yaw of 90 degrees turns the heading from +z to +x, so 10 behind the target is x = 10 - 10
    // = 0 while z stays 50.
    target.transform().setEulerAngles({0.0f, 90.0f, 0.0f});
    auto& follow = world.engine.createObject("Camera").addComponent<game::CarSmoothFollow>();
    follow.transform().setPosition({0.0f, 20.0f, 0.0f});
    follow.followTarget = &target.transform();
    world.host.runGameSeconds(5.0f);
    // 10 behind along the target's heading (+x), 10 up; looking at the point 5 above the target.
    EXPECT_LT(glm::distance(follow.transform().position(), glm::vec3(0.0f, 10.0f, 50.0f)), 0.05f);
    // Measured from where the camera really is, so the small position error allowed above does not
    // count against the direction too.
    const glm::vec3 look = glm::normalize(glm::vec3(10.0f, 5.0f, 50.0f) - follow.transform().position());
    EXPECT_GT(glm::dot(follow.transform().forward(), look), 0.999f);
}
