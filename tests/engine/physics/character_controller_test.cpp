/*
 * Drives a capsule character against box floors, walls, ramps and ceilings and checks where it
 * ends up. The controller tests pass a displacement straight to move(), in units per call and not
 * a speed, then read back the position, the collision flags and the grounded state. The motor test
 * sets input fields instead and lets the fixed-step host turn them into motion. Each scenario
 * builds its own Engine with its own blocks and walker.
 */
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/character_motor.h"
#include "engine/physics/physics_world.h"

using engine::Engine;
using engine::GameObject;
using namespace engine::physics;

namespace {

// The position is the box's centre, so a floor of height 1 with its top at y = 0 is placed at y =
// -0.5. The angles are in degrees.
GameObject& block(Engine& engine, const char* name, glm::vec3 position, glm::vec3 size,
                  glm::vec3 euler = {}) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
}

// A walker: a 2-unit capsule whose origin is at its feet, standing on the ground plane y = 0.
CharacterController& walker(Engine& engine, glm::vec3 feet) {
    GameObject& o = engine.createObject("walker");
    o.transform().setPosition(feet);
    auto& controller = o.addComponent<CharacterController>();
    // Lifting the centre by half the height puts the transform at the soles, so the tests can
    // compare position().y directly with the floor's height.
    controller.setCenter({0, 1, 0});
    return controller;
}

}  // namespace

TEST(CharacterController, is_stopped_by_a_wall_and_grounded_on_the_floor) {
    Engine engine;
    block(engine, "floor", {0, -0.5f, 0}, {40, 1, 40});
    block(engine, "wall", {0, 1.5f, 3}, {10, 3, 1});
    CharacterController& controller = walker(engine, {0, 0.3f, 0});
    engine::FixedStepRunner host(engine, 1.0f / 60.0f);
    host.runFrames(1);

    std::uint32_t flags = 0;
    // Sixty pushes of 0.1 ask for 6 units while the wall leaves room for 2, so the later calls
    // press against it. The flags are overwritten on each call, and the check below sees those of
    // the last one.
    for (int i = 0; i < 60; ++i) {
        flags = controller.move({0, -0.2f, 0.1f});
        host.runFrames(1);
    }
    glm::vec3 feet = controller.transform().position();
    EXPECT_NEAR(feet.z, 2.5f - 0.5f, 0.02f);  // the wall's face less the radius
    EXPECT_NEAR(feet.y, 0.0f, 0.02f);
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_EQ(flags, CollisionFlags::Sides | CollisionFlags::Below);
    EXPECT_NEAR(controller.velocity().z, 0.0f, 0.05f);

    // Sliding along the wall keeps the sideways part of a slanted push.
    controller.move({0.1f, -0.1f, 0.1f});
    EXPECT_NEAR(controller.transform().position().x, 0.1f, 0.01f);
    EXPECT_NEAR(controller.transform().position().z, 2.0f, 0.02f);
}

TEST(CharacterController, falls_until_it_lands_and_reports_the_ceiling) {
    Engine engine;
    block(engine, "floor", {0, -0.5f, 0}, {40, 1, 40});
    block(engine, "ceiling", {0, 4.5f, 0}, {40, 1, 40});
    CharacterController& controller = walker(engine, {0, 1.5f, 0});
    EXPECT_FALSE(controller.isGrounded());
    controller.move({0, -1.0f, 0});
    EXPECT_FALSE(controller.isGrounded());
    EXPECT_NEAR(controller.transform().position().y, 0.5f, 1e-4f);
    std::uint32_t flags = controller.move({0, -1.0f, 0});
    EXPECT_TRUE(controller.isGrounded());
    EXPECT_EQ(flags, CollisionFlags::Below);
    EXPECT_NEAR(controller.transform().position().y, 0.0f, 0.01f);
    // Of the 5 units asked for, the 2-unit capsule gets only 2 before its head is stopped.
    flags = controller.move({0, 5.0f, 0});
    EXPECT_EQ(flags, CollisionFlags::Above);
    EXPECT_NEAR(controller.transform().position().y, 2.0f, 0.01f);  // head against the ceiling at y = 4
}

// Walking into ramps and ledges: shallow ones are climbed, steep or high ones stop the walker.
TEST(CharacterController, climbs_walkable_slopes_and_low_steps_only) {
    struct Case {
        const char* what;
        float slopeDegrees;  // 0 for a ledge
        float ledgeHeight;
        bool climbs;
    };
    const Case cases[] = {
        {"ramp of 30 degrees", 30.0f, 0.0f, true},
        {"ramp of 60 degrees", 60.0f, 0.0f, false},
        {"ledge of 0.2", 0.0f, 0.2f, true},
        {"ledge of 0.5", 0.0f, 0.5f, false},
    };
    for (const Case& c : cases) {
        Engine engine;
        block(engine, "floor", {0, -0.5f, 0}, {40, 1, 80});
        if (c.slopeDegrees > 0.0f) {
            // A long slab tilted about x, rising towards +z from z = 2.
            float length = 20.0f;
            float a = glm::radians(c.slopeDegrees);
            // Places the slab so that the lower edge of its top face lies at y = 0, z = 2, flush
            // with the floor; with a lip there, the case would test a step and not a slope. For 30
            // degrees the centre comes to y = 5 - 0.43 = 4.57 and z = 2 + 8.66 + 0.25 = 10.91.
            glm::vec3 middle(0, std::sin(a) * length * 0.5f - std::cos(a) * 0.5f,
                             2.0f + std::cos(a) * length * 0.5f + std::sin(a) * 0.5f);
            block(engine, "ramp", middle, {10, 1, length}, {-c.slopeDegrees, 0, 0});
        } else {
            // The near face stands at 12 - 10 = 2, the same z at which the ramps begin, so one set
            // of limits fits both kinds.
            block(engine, "ledge", {0, c.ledgeHeight * 0.5f, 12}, {10, c.ledgeHeight, 20});
        }
        CharacterController& controller = walker(engine, {0, 0.05f, 0});
        controller.move({0, -0.1f, 0});
        // Unhindered, 120 pushes of 0.05 would carry the walker 6 units, well past the obstacle's
        // start at 2. The downward part of each push keeps it on the surface as it climbs.
        for (int i = 0; i < 120; ++i) {
            controller.move({0, -0.1f, 0.05f});
        }
        glm::vec3 feet = controller.transform().position();
        if (c.climbs) {
            EXPECT_GT(feet.z, 4.5f) << c.what;
            EXPECT_GT(feet.y, 0.15f) << c.what;
            EXPECT_TRUE(controller.isGrounded()) << c.what;
        } else {
            EXPECT_LT(feet.z, 2.2f) << c.what;
            EXPECT_LT(feet.y, 0.45f) << c.what;
        }
    }
}

TEST(CharacterMotor, walks_at_its_speed_jumps_from_the_ground_and_lands_again) {
    Engine engine;
    block(engine, "floor", {0, -0.5f, 0}, {200, 1, 200});
    CharacterController& controller = walker(engine, {0, 0.1f, 0});
    auto& motor = controller.gameObject().addComponent<CharacterMotor>();
    engine::FixedStepRunner host(engine, 1.0f / 60.0f);
    host.runFrames(30);
    EXPECT_TRUE(motor.isGrounded());

    motor.inputMoveDirection = {0, 0, 1};
    host.runFrames(60);
    EXPECT_NEAR(motor.velocity().z, motor.maxForwardSpeed, 0.05f);
    EXPECT_NEAR(motor.velocity().y, 0.0f, 1e-4f);
    // A second per setting gives the motor time to reach the new speed. Forward and sideways have
    // separate limits, and boostMults scales the sideways one below.
    motor.inputMoveDirection = {1, 0, 0};
    host.runFrames(60);
    EXPECT_NEAR(motor.velocity().x, motor.maxSidewaysSpeed, 0.05f);
    motor.boostMults = 2.0f;
    host.runFrames(60);
    EXPECT_NEAR(motor.velocity().x, 2.0f * motor.maxSidewaysSpeed, 0.05f);

    motor.inputMoveDirection = {0, 0, 0};
    motor.boostMults = 1.0f;
    motor.inputJump = true;
    host.runFrames(1);
    // The press lasts a single frame, so the 90 frames that follow, 1.5 seconds, show one jump
    // from take-off to landing.
    motor.inputJump = false;
    EXPECT_TRUE(motor.isJumping());
    EXPECT_FALSE(motor.isGrounded());
    float highest = 0.0f;
    for (int i = 0; i < 90; ++i) {
        host.runFrames(1);
        highest = std::max(highest, controller.transform().position().y);
    }
    EXPECT_NEAR(highest, motor.jumpHeight, 0.1f);
    EXPECT_TRUE(motor.isGrounded());
    EXPECT_NEAR(controller.transform().position().y, 0.0f, 0.02f);
}
