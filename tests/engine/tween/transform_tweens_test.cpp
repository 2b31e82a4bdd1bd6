/*
 * Checks the tweens that move, turn, scale and punch an object's transform. The fixture creates
 * one object, and each test starts tweens on it, runs eighth-second frames and reads the transform
 * back. The shortcuts make the transform their own target, so tweens can be killed through it and
 * end when its object is destroyed, with no target set by hand.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_manager.h"

using engine::Engine;
using engine::Transform;
using engine::tween::Ease;
using engine::tween::RotateMode;
using engine::tween::Tween;

namespace {

struct TransformTweensTest : testing::Test {
    Engine engine;
    engine::FixedStepRunner host{engine, 0.125f};
    // The engine owns the object; this reference is not to be used once the object has been
    // destroyed.
    Transform& transform = engine.createObject("mover").transform();
};

// A quaternion and its negative describe the same rotation, hence the absolute value of the dot
// product. The dot is the cosine of half the angle between the two, so 0.9999 allows a difference
// of about 1.6 degrees.
void expectSameRotation(glm::quat actual, glm::vec3 eulerDegrees) {
    EXPECT_GT(std::abs(glm::dot(actual, Transform::fromEuler(eulerDegrees))), 0.9999f)
        << "expected euler " << eulerDegrees.x << ", " << eulerDegrees.y << ", " << eulerDegrees.z;
}

}  // namespace

TEST_F(TransformTweensTest, moves_reach_world_and_local_positions_and_axis_moves_keep_the_other_axes) {
    Transform& parent = engine.createObject("parent").transform();
    parent.setPosition({10.0f, 0.0f, 0.0f});
    transform.setParent(&parent, false);
    transform.setLocalPosition({1.0f, 2.0f, 3.0f});
    // Two tweens run on the same position at once. After 0.25 s, x is halfway from 1 to 5 and y a
    // quarter of the way from 2 to 0. This works only because each one leaves the other axes as
    // they are.
    engine::tween::localMoveX(transform, 5.0f, 0.5f).setEase(Ease::Linear);
    engine::tween::localMoveY(transform, 0.0f, 1.0f).setEase(Ease::Linear);
    host.runFrames(2);
    EXPECT_EQ(transform.localPosition(), glm::vec3(3.0f, 1.5f, 3.0f));
    host.runFrames(6);
    EXPECT_EQ(transform.localPosition(), glm::vec3(5.0f, 0.0f, 3.0f));

    engine::tween::move(transform, {0.0f, 4.0f, 0.0f}, 0.5f).setEase(Ease::Linear);
    host.runFrames(4);
    EXPECT_EQ(transform.position(), glm::vec3(0.0f, 4.0f, 0.0f));
    // The parent stands at x = 10, so reaching world x = 0 means a local x of -10.
    EXPECT_EQ(transform.localPosition(), glm::vec3(-10.0f, 4.0f, 0.0f));
}

TEST_F(TransformTweensTest, rotations_take_the_short_way_unless_told_to_turn_beyond_a_full_circle) {
    engine::tween::localRotate(transform, {0.0f, 270.0f, 0.0f}, 1.0f).setEase(Ease::Linear);
    host.runFrames(4);
    // Turning to 270 degrees is shorter as -90, so the halfway point is -45 and not 135.
    expectSameRotation(transform.localRotation(), {0.0f, -45.0f, 0.0f});
    host.runFrames(4);
    expectSameRotation(transform.localRotation(), {0.0f, 270.0f, 0.0f});

    Transform& spinner = engine.createObject("spinner").transform();
    // A full turn ends in the orientation it started from, so the short way would not move at all.
    // Beyond360 goes through the angles instead: 180 at half time and 270 at three quarters.
    engine::tween::localRotate(spinner, {0.0f, 360.0f, 0.0f}, 1.0f, RotateMode::Beyond360)
        .setEase(Ease::Linear);
    host.runFrames(4);
    expectSameRotation(spinner.localRotation(), {0.0f, 180.0f, 0.0f});
    host.runFrames(2);
    expectSameRotation(spinner.localRotation(), {0.0f, 270.0f, 0.0f});
}

TEST_F(TransformTweensTest, scales_loop_back_and_forth_as_a_pulse) {
    // A loop count of -1 repeats without end. One pass takes two frames, so the scale peaks after
    // two and is back at 1 after four.
    Tween pulse = engine::tween::scale(transform, 1.05f, 0.25f).setLoops(-1, engine::tween::LoopType::Yoyo);
    host.runFrames(2);
    EXPECT_FLOAT_EQ(transform.localScale().x, 1.05f);
    host.runFrames(2);
    EXPECT_FLOAT_EQ(transform.localScale().y, 1.0f);
    EXPECT_TRUE(pulse.isPlaying());
    EXPECT_EQ(engine::tween::killTweensOf(transform), 1);
}

TEST_F(TransformTweensTest, a_punch_overshoots_both_ways_and_settles_back_on_its_start) {
    transform.setLocalScale(glm::vec3(2.0f));
    std::vector<float> samples;
    Tween punch = engine::tween::punchScale(transform, glm::vec3(1.0f), 1.0f, 4.0f, 0.5f).onUpdate([&] {
        samples.push_back(transform.localScale().x);
    });
    host.runFrames(8);
    ASSERT_EQ(samples.size(), 8u);
    EXPECT_FLOAT_EQ(samples[0], 3.0f);                        // the first swing's peak
    // The first and third samples, at 0.125 and 0.375 s, lie on opposite sides of the starting
    // scale 2: 3.0 and 1.625.
    EXPECT_FLOAT_EQ(samples[2], 2.0f - 1.0f * 0.75f * 0.5f);  // back past the start, damped
    EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 2.9f);
    EXPECT_LT(*std::min_element(samples.begin(), samples.end()), 2.0f);
    // Compared exactly, since a punch that left a small remainder would let repeated punches drift
    // away from the start.
    EXPECT_EQ(transform.localScale(), glm::vec3(2.0f));
    EXPECT_FALSE(punch.isActive());
}

TEST_F(TransformTweensTest, tweens_of_a_destroyed_object_end_with_it) {
    engine::tween::localMove(transform, {5.0f, 0.0f, 0.0f}, 1.0f);
    engine::tween::punchRotation(transform, {0.0f, 30.0f, 0.0f}, 1.0f);
    host.runFrames(2);
    engine.destroy(transform.gameObject());
    host.runFrames(2);
    // Read from the manager because the transform is gone by now; both the move and the punch must
    // have left its count.
    EXPECT_EQ(engine::tween::TweenManager::instance().activeCount(), 0);
}
