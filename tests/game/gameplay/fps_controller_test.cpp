/*
 * Runs the aiming view inside a booted mission and reads its angles back after a set number of
 * frames or game seconds. Input and shots act on target values (rotationXtemp, rotationYtemp,
 * stunY), and the frames that follow carry the camera towards them. Tests therefore compare the
 * target with the shown angle, and have to run frames before they look at the camera.
 */
#include "game/gameplay/fps_controller.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/gameplay/mission_world.h"

namespace game {
namespace {

using testing::MissionWorld;

// How far the scoped view wanders in a few seconds without any aim input.
float wanderOver(MissionWorld& world, float seconds) {
    FPSController& aim = world.aim();
    world.holder().Zoom();
    world.host.runGameSeconds(1.0f);
    const float startX = aim.rotationXtemp;
    const float startY = aim.rotationYtemp;
    world.host.runGameSeconds(seconds);
    // Sums the net drift of both axes between two moments, so a view that wandered off and came
    // back would count as little.
    return std::abs(aim.rotationXtemp - startX) + std::abs(aim.rotationYtemp - startY);
}

TEST(FPSController, the_scoped_view_wanders_less_the_steadier_the_rifle) {
    float wobbly = 0.0f;
    {
        // The inner block destroys this world before the second one is built, so the two missions
        // do not exist side by side.
        MissionWorld weak("0-MainMissions-3");
        wobbly = wanderOver(weak, 8.0f);
        EXPECT_TRUE(weak.aim().Noise());
        EXPECT_GT(wobbly, 1e-3f);
    }
    MissionWorld steady("0-MainMissions-3");
    steady.mission().isUnderNoReload = true;
    const float still = wanderOver(steady, 8.0f);
    // The limit is relative: a wobbly drift of 0.2 would allow less than 0.01 here.
    EXPECT_LT(still, wobbly / 20.0f) << "the stability power-up holds the scope nearly still";
}

TEST(FPSController, without_the_aim_wander_the_view_stands_still) {
    MissionWorld world("0-MainMissions-3");
    world.aim().aimWander = false;
    // Exact equality is meant: with the wander off nothing may touch the angles, not even a
    // rounding step.
    EXPECT_EQ(wanderOver(world, 8.0f), 0.0f);
    EXPECT_FALSE(world.aim().Noise());
    EXPECT_EQ(world.aim().noisedeltaX, 0.0f);
}

TEST(FPSController, a_rifle_weaker_than_the_mission_asks_wanders_three_times_as_wide) {
    MissionWorld world("0-MainMissions-3");
    world.host.runFrames(1);
    EXPECT_FLOAT_EQ(world.aim().noiseX, 0.1f) << "the M24's 40 meets the mission's 40";
    // One point under the mission's 40 is enough to triple the noise, from 0.1 to 0.3.
    world.gun().stability = 39.0f;
    world.host.runFrames(2);
    EXPECT_FLOAT_EQ(world.aim().noiseX, 0.3f);
    EXPECT_FLOAT_EQ(world.aim().noiseY, 0.3f);
}

TEST(FPSController, aim_input_turns_the_view_smoothly_within_the_pitch_limits) {
    MissionWorld world("0-MainMissions-3");
    FPSController& aim = world.aim();
    world.controls().AimDirectionDragged({0.01f, 0.0f});
    world.host.runFrames(1);
    world.controls().AimDirectionTouchLifted();
    const float target = aim.rotationXtemp;
    EXPECT_GT(target, 0.0f);
    EXPECT_LT(aim.rotationX, target) << "the view covers a third of the turn per frame";
    // At a third of the remaining turn per frame, 60 frames leave (2/3)^60 of it, far below the
    // tolerance.
    world.host.runFrames(60);
    EXPECT_NEAR(aim.rotationX, target, 1e-3f);
    EXPECT_NEAR(world.viewCamera().transform().eulerAngles().y, target, 0.01f);

    world.controls().AimDirectionDragged({0.0f, 10.0f});
    world.host.runFrames(30);
    // The target itself is clamped at 60 despite the huge drag, so the smoothed angle cannot pass
    // the limit either.
    EXPECT_FLOAT_EQ(aim.rotationYtemp, 60.0f);
    EXPECT_LE(aim.rotationY, 60.0f);
}

TEST(FPSController, a_shot_kicks_the_view_up_and_the_kick_fades) {
    MissionWorld world("0-MainMissions-3");
    ASSERT_TRUE(world.runUntilReadyOrReloading());
    world.gun().Bullets = {};
    world.holder().Shoot();
    // The kick is set inside Shoot itself, before a frame has run; the camera shows it one frame
    // later.
    EXPECT_FLOAT_EQ(world.aim().stunY, world.gun().KickPower);
    world.host.runFrames(1);
    EXPECT_GT(world.viewCamera().transform().forward().y, 0.0f) << "the kick raises the view";
    world.host.runFrames(200);
    EXPECT_LT(world.aim().stunY, 0.01f);
}

TEST(FPSController, standing_still_the_view_rests_above_its_start) {
    MissionWorld world("0-MainMissions-3");
    world.host.runGameSeconds(0.5f);
    EXPECT_NEAR(world.viewCamera().transform().localPosition().y,
                world.aim().localCameraPositionTemp.y + 0.3f, 1e-4f);
}

}  // namespace
}  // namespace game
