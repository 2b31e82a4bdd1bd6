/*
 * Steps rigid bodies through an engine at 0.02 s a frame and compares their motion with values
 * worked out by hand. A test builds its own Engine, gives objects colliders and a body, sets
 * velocities, forces or drag, and only then lets a FixedStepRunner advance the simulation. Results
 * come back through the body's velocity and the object's transform, which the step writes for a
 * dynamic body and follows for a kinematic one. Ray queries against the PhysicsWorld check how
 * colliders are grouped into bodies, also between steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

using engine::Engine;
using engine::GameObject;
using namespace engine::physics;

namespace {

// Gravity is off and there is no ground, so a ball's velocity changes only through what the test
// does to it. The engine owns the object, so the returned reference must not outlive the engine
// passed in.
Rigidbody& floatingBall(Engine& engine, const char* name, glm::vec3 position) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<SphereCollider>();
    auto& body = o.addComponent<Rigidbody>();
    body.setUseGravity(false);
    return body;
}

}  // namespace

TEST(Rigidbody, falls_under_gravity_and_writes_its_pose_to_the_transform) {
    Engine engine;
    GameObject& o = engine.createObject("stone");
    o.transform().setPosition({0, 100, 0});
    o.addComponent<SphereCollider>();
    auto& body = o.addComponent<Rigidbody>();
    engine::FixedStepRunner host(engine, 0.02f);
    host.runFrames(50);  // one second
    // The tolerance leaves room for stepping error. The exact fall is 4.905, but updating velocity
    // before position gives 9.81 * 0.02 * 0.02 * (1 + ... + 50), about 5.003, which is 0.098
    // further.
    EXPECT_NEAR(o.transform().position().y, 100.0f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(body.velocity().y, -9.81f, 0.05f);
}

TEST(Rigidbody, stops_when_its_velocity_is_zeroed_and_resumes_when_given_velocity_again) {
    Engine engine;
    Rigidbody& body = floatingBall(engine, "puck", {0, 0, 0});
    engine::FixedStepRunner host(engine, 0.02f);
    // Ten steps of 0.02 s at speed 5 cover 5 * 0.2 = 1 unit.
    body.setVelocity({5, 0, 0});
    host.runFrames(10);
    float x = body.transform().position().x;
    EXPECT_NEAR(x, 1.0f, 1e-3f);

    body.setVelocity({0, 0, 0});
    host.runFrames(200);  // long enough to fall asleep
    EXPECT_NEAR(body.transform().position().x, x, 1e-5f);
    EXPECT_TRUE(body.isSleeping());

    // Setting a velocity has to wake the body by itself. A body left asleep would stay put instead
    // of covering 3 * 50 * 0.02 = 3 units.
    body.setVelocity({0, 0, 3});
    EXPECT_FALSE(body.isSleeping());
    host.runFrames(50);
    EXPECT_NEAR(body.transform().position().z, 3.0f, 1e-3f);
    EXPECT_NEAR(body.transform().position().x, x, 1e-5f);
    EXPECT_NEAR(glm::length(body.velocity() - glm::vec3(0, 0, 3)), 0.0f, 1e-4f);
}

TEST(Rigidbody, force_modes_change_the_velocity_as_named) {
    struct Case {
        ForceMode mode;
        glm::vec3 amount;
        float expectedVelocityX;
    };
    // Mass 2, one step of 0.02 s.
    const Case cases[] = {
        {ForceMode::Force, {100, 0, 0}, 1.0f},
        {ForceMode::Acceleration, {50, 0, 0}, 1.0f},
        {ForceMode::Impulse, {2, 0, 0}, 1.0f},
        {ForceMode::VelocityChange, {2, 0, 0}, 2.0f},
    };
    // Expected values follow from mass 2 and a 0.02 s step: Force gives 100 * 0.02 / 2 = 1,
    // Acceleration 50 * 0.02 = 1 whatever the mass, Impulse 2 / 2 = 1, and VelocityChange adds its
    // 2 unchanged. A new engine per case keeps one case's motion out of the next.
    for (const Case& c : cases) {
        Engine engine;
        Rigidbody& body = floatingBall(engine, "ball", {0, 0, 0});
        body.setMass(2.0f);
        engine::FixedStepRunner host(engine, 0.02f);
        body.addForce(c.amount, c.mode);
        host.runFrames(1);
        EXPECT_NEAR(body.velocity().x, c.expectedVelocityX, 1e-4f) << static_cast<int>(c.mode);
        host.runFrames(1);  // a force lasts one step only
        EXPECT_NEAR(body.velocity().x, c.expectedVelocityX, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, frozen_rotation_ignores_torque_and_off_centre_pushes) {
    Engine engine;
    Rigidbody& spinner = floatingBall(engine, "spinner", {0, 0, 0});
    Rigidbody& frozen = floatingBall(engine, "frozen", {5, 0, 0});
    frozen.setFreezeRotation(true);
    EXPECT_TRUE(frozen.freezeRotation());
    engine::FixedStepRunner host(engine, 0.02f);
    // Both balls get the same treatment, so the spinner proves that these pushes do cause
    // rotation. The impulse along z acts one unit along x from the centre, which adds a turn about
    // the y axis to the torque about x.
    for (Rigidbody* b : {&spinner, &frozen}) {
        b->addTorque({5, 0, 0}, ForceMode::VelocityChange);
        b->addForceAtPosition({0, 0, 1}, b->transform().position() + glm::vec3(1, 0, 0), ForceMode::Impulse);
    }
    host.runFrames(10);
    EXPECT_GT(glm::length(spinner.angularVelocity()), 1.0f);
    EXPECT_NEAR(glm::length(frozen.angularVelocity()), 0.0f, 1e-6f);
    // Freezing rotation must not swallow the linear part of the off-centre push.
    EXPECT_NEAR(frozen.velocity().z, 1.0f, 1e-4f);
    // A dot product of 1 with the identity quaternion means the orientation has not changed.
    EXPECT_NEAR(glm::dot(frozen.transform().rotation(), glm::quat(1, 0, 0, 0)), 1.0f, 1e-6f);
}

TEST(Rigidbody, drag_slows_the_body_by_its_factor_per_step) {
    Engine engine;
    Rigidbody& body = floatingBall(engine, "ball", {0, 0, 0});
    body.setDrag(5.0f);
    body.setVelocity({10, 0, 0});
    engine::FixedStepRunner host(engine, 0.02f);
    host.runFrames(10);
    // One step divides the speed by 1 + 5 * 0.02 = 1.1, so ten steps leave 10 / 1.1^10, about
    // 3.86.
    EXPECT_NEAR(body.velocity().x, 10.0f * std::pow(1.0f / 1.1f, 10.0f), 0.01f);
}

// A kinematic paddle follows its transform and shoves a resting dynamic box out of its way.
TEST(Rigidbody, a_kinematic_body_follows_its_transform_and_pushes_dynamic_ones) {
    Engine engine;
    GameObject& ground = engine.createObject("ground");
    // The slab is 1 thick and centred at -0.5, which puts its top at y = 0.
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>().setSize({40, 1, 40});
    GameObject& crate = engine.createObject("crate");
    crate.transform().setPosition({0, 0.5f, 0});
    crate.addComponent<BoxCollider>();
    crate.addComponent<Rigidbody>();
    GameObject& paddle = engine.createObject("paddle");
    paddle.transform().setPosition({-3, 0.5f, 0});
    paddle.addComponent<BoxCollider>().setSize({0.5f, 1, 3});
    paddle.addComponent<Rigidbody>().setIsKinematic(true);
    engine::FixedStepRunner host(engine, 0.02f);
    host.runFrames(30);  // the crate settles and sleeps
    for (int i = 0; i < 100; ++i) {
        // Moving 0.05 per 0.02 s step makes the paddle travel at 2.5 units a second, from -3 to -3
        // + 100 * 0.05 = 2. The crate is asleep when the paddle arrives and has to be woken by the
        // contact.
        paddle.transform().translate({0.05f, 0, 0});
        host.runFrames(1);
    }
    EXPECT_NEAR(paddle.transform().position().x, 2.0f, 1e-3f);
    EXPECT_GT(crate.transform().position().x, 2.0f);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.1f);
}

// Colliders on children form one body; queries name the part that was struck and the body it is on.
TEST(Rigidbody, child_colliders_form_one_body_and_leave_it_with_the_body) {
    Engine engine;
    GameObject& car = engine.createObject("car");
    car.transform().setPosition({0, 5, 0});
    auto& body = car.addComponent<Rigidbody>();
    body.setUseGravity(false);
    GameObject& nose = engine.createObject("nose");
    nose.transform().setParent(&car.transform(), false);
    nose.transform().setLocalPosition({0, 0, 2});
    auto& noseBox = nose.addComponent<BoxCollider>();
    car.addComponent<BoxCollider>();
    PhysicsWorld& world = PhysicsWorld::get();

    // No frame has run yet, so the query must already see the colliders at their transforms'
    // positions.
    std::optional<RaycastHit> hit = world.raycast({0, 5, 10}, {0, 0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider.get(), &noseBox);
    EXPECT_EQ(hit->rigidbody.get(), &body);
    // The hit's transform is that of the body, while its game object is the part that was struck.
    EXPECT_EQ(hit->transform(), &car.transform());
    EXPECT_EQ(hit->gameObject(), &nose);

    engine::FixedStepRunner host(engine, 0.02f);
    body.setVelocity({0, 0, 5});
    host.runFrames(10);
    // The nose's front face is now at z = 3.5: 1 for the car, 2 for the offset and 0.5 for half
    // the box. From z = 10 that leaves 6.5.
    EXPECT_NEAR(world.raycast({0, 5, 10}, {0, 0, -1})->distance, 6.5f, 1e-3f);  // moved 1 unit

    nose.transform().setLocalPosition({0, 0, 3});  // a part moved on its body
    // No step lies between the move and this query, so a child's new offset must reach the body's
    // shape without one.
    EXPECT_NEAR(world.raycast({0, 5, 10}, {0, 0, -1})->distance, 5.5f, 1e-3f);

    // Without an enabled body the colliders stay in the world but belong to no body, so the ray
    // still hits and names no rigidbody.
    body.setEnabled(false);
    EXPECT_EQ(noseBox.attachedRigidbody(), nullptr);
    EXPECT_FALSE(world.raycast({0, 5, 10}, {0, 0, -1})->rigidbody);
    host.runFrames(5);
    EXPECT_NEAR(car.transform().position().z, 1.0f, 1e-3f);  // static now
    body.setEnabled(true);
    EXPECT_EQ(noseBox.attachedRigidbody(), &body);
    host.runFrames(10);
    EXPECT_NEAR(car.transform().position().z, 2.0f, 1e-3f);  // kept its velocity
}
