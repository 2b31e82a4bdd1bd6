/*
 * Checks three small scene components by letting game time pass or by waking them and reading the
 * result: a steady rotation, a random delay within bounds and a bobbing interface element. Where a
 * component has settings, it is added to an inactive object, set up and then activated, so that it
 * wakes with its final values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/driving/control_point.h"
#include "game/driving/object_movment.h"
#include "game/driving/rotation_controller.h"
#include "tests/game/driving/driving_world.h"

using game::testing::DrivingWorld;

TEST(RotationController, turns_its_object_by_its_speeds_every_second) {
    DrivingWorld world;
    ASSERT_TRUE(world.booted);
    engine::GameObject& sign = world.engine.createObject("Sign");
    sign.setActive(false);
    auto& spin = sign.addComponent<game::RotationController>();
    spin.speedX = 0.0f;
    spin.speedY = 45.0f;
    spin.speedZ = 0.0f;
    sign.setActive(true);
    // 45 degrees a second for 2 seconds makes 90; the tolerance of 1 degree leaves room for a
    // frame more or less.
    world.host.runGameSeconds(2.0f);
    EXPECT_NEAR(sign.transform().eulerAngles().y, 90.0f, 1.0f);
}

TEST(ControlPoint, is_tagged_and_draws_its_delay_between_its_bounds) {
    DrivingWorld world;
    ASSERT_TRUE(world.booted);
    // A fixed seed makes the twenty draws below the same in each run.
    engine::Random::seed(4);
    for (int i = 0; i < 20; ++i) {
        engine::GameObject& marker = world.engine.createObject("Marker");
        marker.setActive(false);
        auto& point = marker.addComponent<game::ControlPoint>();
        point.npcDelayMin = 1.0f;
        point.npcDelayMax = 3.0f;
        // Activation tags the marker and draws the delay, since both are checked with no frame run
        // in between.
        marker.setActive(true);
        EXPECT_TRUE(marker.compareTag("controlPoint"));
        EXPECT_GE(point.npcDelay, 1.0f);
        EXPECT_LE(point.npcDelay, 3.0f);
    }
}

TEST(ObjectMovment, bobs_its_element_up_to_5_and_back_every_second) {
    DrivingWorld world;
    ASSERT_TRUE(world.booted);
    engine::GameObject& canvas = world.engine.createObject("Canvas");
    canvas.addComponent<engine::ui::RectTransform>();
    canvas.addComponent<engine::ui::Canvas>();
    engine::GameObject& hint = world.engine.createObject("Hint");
    hint.transform().setParent(&canvas.transform(), false);
    auto& rect = hint.addComponent<engine::ui::RectTransform>();
    hint.addComponent<game::ObjectMovment>();
    const auto height = [&rect] { return rect.anchoredPosition().y; };
    // The element is at the top after 1 second and back down after 2. At 2.5 it has to be strictly
    // between the two, which shows that the motion repeats instead of ending after one round.
    world.host.runGameSeconds(1.0f);
    EXPECT_NEAR(height(), 5.0f, 0.3f);
    world.host.runGameSeconds(1.0f);
    EXPECT_NEAR(height(), 0.0f, 0.3f);
    world.host.runGameSeconds(0.5f);
    EXPECT_GT(height(), 0.5f);
    EXPECT_LT(height(), 4.5f);
}
