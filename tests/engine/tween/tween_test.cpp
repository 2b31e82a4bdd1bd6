/*
 * Checks single tweens from creation to removal: easing, delays, loops, time scale, targets,
 * callbacks and handles. A tween reads its start through a getter and writes through a setter,
 * while the engine's frames drive it; the returned handle only refers to it, so dropping the
 * handle does not stop it. By default a tween is removed when it completes. A test that wants to
 * use the handle after that has to turn auto-kill off.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/value_tweens.h"

using engine::Engine;
using engine::Time;
using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tween;
using testing::ElementsAre;
using testing::ElementsAreArray;

namespace {

// A component whose value tweens write, so tests can destroy the tween's target.
class Gauge : public engine::Component {
public:
    float value = 0.0f;
};

// Frames of an eighth of a second land exactly on the quarter-second marks the tests look at.
struct TweenTest : testing::Test {
    Engine engine;
    engine::FixedStepRunner host{engine, 0.125f};

    // Sets no ease, so the default curve applies unless the test chooses another. The variable is
    // captured by reference and must outlive the tween.
    static Tween tweenOf(float& value, float end, float duration) {
        return engine::tween::to([&value] { return value; }, [&value](float v) { value = v; }, end, duration);
    }
};

}  // namespace

TEST_F(TweenTest, values_follow_the_ease_over_game_time) {
    struct Case {
        const char* name;
        // When false, the ease column is ignored and the tween keeps its default.
        bool setEase;
        Ease ease;
        float atHalf;
    };
    // Each expected value is the curve at half time multiplied by the end value 8: in quad gives
    // 0.25 * 8 = 2, out quad 0.75 * 8 = 6 and in cubic 0.125 * 8 = 1.
    const Case cases[] = {
        {"linear", true, Ease::Linear, 4.0f},         {"in quad", true, Ease::InQuad, 2.0f},
        {"out quad", true, Ease::OutQuad, 6.0f},      {"default is out quad", false, Ease::Linear, 6.0f},
        {"in out sine", true, Ease::InOutSine, 4.0f}, {"out bounce", true, Ease::OutBounce, 6.125f},
        {"in cubic", true, Ease::InCubic, 1.0f},
    };
    // Sized once up front because the tweens keep references to the elements; growing the vector
    // could move them.
    std::vector<float> values(std::size(cases), 0.0f);
    std::vector<Tween> tweens;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Tween t = tweenOf(values[i], 8.0f, 1.0f);
        if (cases[i].setEase) {
            t.setEase(cases[i].ease);
        }
        tweens.push_back(t);
    }
    host.runFrames(4);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(values[i], cases[i].atHalf, 1e-4f) << cases[i].name;
        EXPECT_TRUE(tweens[i].isPlaying()) << cases[i].name;
    }
    host.runFrames(4);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The end is compared exactly, unlike the halfway values: the last write has to be the end
        // value itself.
        EXPECT_EQ(values[i], 8.0f) << cases[i].name;
        EXPECT_FALSE(tweens[i].isActive()) << cases[i].name;
    }
}

TEST_F(TweenTest, delay_holds_the_start_and_callbacks_run_in_order) {
    float value = 2.0f;
    std::vector<std::string> events;
    std::vector<float> seen;
    tweenOf(value, 6.0f, 0.5f)
        .setEase(Ease::Linear)
        .setDelay(0.25f)
        .onStart([&] { events.push_back("start"); })
        .onUpdate([&] { seen.push_back(value); })
        .onComplete([&] { events.push_back("complete"); })
        .onKill([&] { events.push_back("kill"); });
    // One frame is 0.125 s, still inside the delay, so not even the start callback has run.
    host.runFrames(1);
    EXPECT_TRUE(events.empty());
    host.runFrames(6);
    EXPECT_THAT(events, ElementsAre("start", "complete", "kill"));
    // The delay ends on the second frame, which writes the starting value 2. Four more frames add
    // 1 each, and the seventh frame adds nothing because the tween is over.
    EXPECT_THAT(seen, ElementsAre(2.0f, 3.0f, 4.0f, 5.0f, 6.0f));
}

TEST_F(TweenTest, loops_restart_yoyo_and_add_up) {
    struct Case {
        LoopType type;
        std::vector<float> samples;
    };
    // On the frame that ends the first pass, a restart shows 0 while the other two show 1. From
    // there a yoyo runs back to 0, and an incremental loop takes 1 as its new start and climbs to
    // 2.
    const Case cases[] = {
        {LoopType::Restart, {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f}},
        {LoopType::Yoyo, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f}},
        {LoopType::Incremental, {0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f}},
    };
    for (const Case& c : cases) {
        float value = 0.0f;
        std::vector<float> samples;
        int steps = 0;
        Tween t = tweenOf(value, 1.0f, 0.5f)
                      .setEase(Ease::Linear)
                      .setLoops(2, c.type)
                      .onUpdate([&] { samples.push_back(value); })
                      .onStepComplete([&] { ++steps; });
        host.runFrames(10);
        EXPECT_THAT(samples, ElementsAreArray(c.samples)) << static_cast<int>(c.type);
        // The last pass counts as a step too, so two loops give two calls.
        EXPECT_EQ(steps, 2);
        EXPECT_FALSE(t.isActive());
    }
}

TEST_F(TweenTest, endless_loops_go_on_until_killed) {
    float value = 0.0f;
    bool completed = false;
    Tween t = tweenOf(value, 1.0f, 0.5f).setLoops(-1, LoopType::Yoyo).onComplete([&] { completed = true; });
    // The extra frame matters: after exactly ten seconds the value would sit on a loop boundary,
    // and the checks for a value strictly between 0 and 1 would fail. Ten seconds of half-second
    // passes make the 20 loops.
    host.runFrames(81);  // ten seconds and one frame
    EXPECT_TRUE(t.isPlaying());
    EXPECT_EQ(t.completedLoops(), 20);
    EXPECT_GT(value, 0.0f);
    EXPECT_LT(value, 1.0f);
    t.kill();
    EXPECT_FALSE(t.isActive());
    float stopped = value;
    host.runFrames(4);
    EXPECT_EQ(value, stopped);
    // Killing without asking for completion leaves the value where it is and does not run the
    // completion callback.
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, real_time_tweens_run_while_game_time_is_frozen) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Time::setTimeScale(0.0f);
    Tween frozen = tweenOf(scaled, 1.0f, 0.5f).setEase(Ease::Linear);
    // The true argument makes this tween follow real time, so it still advances with the time
    // scale at 0.
    Tween running = tweenOf(unscaled, 1.0f, 0.5f).setEase(Ease::Linear).setUpdate(true);
    host.runFrames(2);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 0.5f);
    host.runFrames(2);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_FALSE(running.isActive());
    EXPECT_TRUE(frozen.isPlaying());
    Time::setTimeScale(0.5f);
    // Four frames are half a second of real time and, at scale 0.5, a quarter second of game time,
    // which is half of the tween. The frozen time before counted for nothing.
    host.runFrames(4);
    EXPECT_EQ(scaled, 0.5f);
}

TEST_F(TweenTest, killing_by_target_stops_or_completes_only_that_targets_tweens) {
    auto& a = engine.createObject("a").addComponent<Gauge>();
    auto& b = engine.createObject("b").addComponent<Gauge>();
    // Both tweens are started without keeping a handle, so the target is the way to reach them.
    auto gauge = [](Gauge& g, float end) {
        return engine::tween::to([&g] { return g.value; }, [&g](float v) { g.value = v; }, end, 1.0f)
            .setEase(Ease::Linear)
            .setTarget(g);
    };
    bool completed = false;
    gauge(a, 8.0f);
    gauge(b, 8.0f).onComplete([&] { completed = true; });
    host.runFrames(4);
    EXPECT_TRUE(engine::tween::isTweening(a));
    // The result is the number of tweens killed; the one on the other gauge is not counted.
    EXPECT_EQ(engine::tween::killTweensOf(a), 1);
    EXPECT_FALSE(engine::tween::isTweening(a));
    // With true, the tween first jumps to its end and runs its completion callback, so b reads 8
    // although only half its time has passed.
    EXPECT_EQ(engine::tween::killTweensOf(b, true), 1);
    EXPECT_TRUE(completed);
    EXPECT_EQ(b.value, 8.0f);
    host.runFrames(2);
    // Half of the way to 8, the value at the moment of the kill, and unchanged by the frames after
    // it.
    EXPECT_EQ(a.value, 4.0f);
    EXPECT_EQ(engine::tween::TweenManager::instance().activeCount(), 0);
}

TEST_F(TweenTest, a_destroyed_target_ends_its_tween_without_another_setter_call) {
    auto& object = engine.createObject("gauge");
    auto& gauge = object.addComponent<Gauge>();
    int writes = 0;
    bool called = false;
    // The lambdas refer to the component directly, so a setter call after its destruction would
    // write to freed memory. The test counts calls for that reason and does not read the gauge
    // again.
    Tween t = engine::tween::to([&gauge] { return gauge.value; },
                                [&gauge, &writes](float v) {
                                    ++writes;
                                    gauge.value = v;
                                },
                                1.0f, 1.0f)
                  .setTarget(gauge)
                  .onComplete([&] { called = true; })
                  .onKill([&] { called = true; });
    host.runFrames(2);
    EXPECT_EQ(writes, 2);
    engine.destroy(object);
    host.runFrames(1);  // the object goes at the end of this frame
    int atDestruction = writes;
    host.runFrames(10);
    EXPECT_EQ(writes, atDestruction);
    EXPECT_FALSE(t.isActive());
    // Losing the target is neither a completion nor an ordinary kill: neither callback runs.
    EXPECT_FALSE(called);
    EXPECT_EQ(engine::tween::TweenManager::instance().activeCount(), 0);
}

TEST_F(TweenTest, single_tweens_pause_complete_rewind_and_restart) {
    float value = 0.0f;
    // Without this the completion below would remove the tween, and the rewind and restart would
    // have nothing to act on.
    Tween t = tweenOf(value, 1.0f, 1.0f).setEase(Ease::Linear).setAutoKill(false);
    host.runFrames(2);
    t.pause();
    EXPECT_FALSE(t.isPlaying());
    host.runFrames(2);
    // Still the value from the first two frames; the paused frames are not made up for later.
    EXPECT_EQ(value, 0.25f);
    t.play();
    host.runFrames(2);
    EXPECT_EQ(value, 0.5f);
    t.complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(t.isComplete());
    EXPECT_TRUE(t.isActive());  // kept, since it was told not to auto-kill
    t.rewind();
    EXPECT_EQ(value, 0.0f);
    // A rewind goes to the start and stays there, so these frames change nothing until the restart
    // sets the tween going.
    host.runFrames(2);
    EXPECT_EQ(value, 0.0f);
    t.restart();
    host.runFrames(2);
    EXPECT_EQ(value, 0.25f);
    // With true, the value goes to the end before the tween is removed.
    t.kill(true);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.isActive());

    float other = 0.0f;
    Tween removed = tweenOf(other, 3.0f, 1.0f);
    removed.complete();
    EXPECT_EQ(other, 3.0f);
    EXPECT_FALSE(removed.isActive());
}

TEST_F(TweenTest, from_and_relative_tweens_pick_their_ends_from_the_current_value) {
    float fromValue = 5.0f;
    // Turns the tween round: it runs from the given 1 to the value found, 5.
    tweenOf(fromValue, 1.0f, 1.0f).setEase(Ease::Linear).from();
    EXPECT_EQ(fromValue, 1.0f);  // shown at once

    float relative = 5.0f;
    tweenOf(relative, 2.0f, 1.0f).setEase(Ease::Linear).setRelative();

    float both = 5.0f;
    // Together they treat the given number as an offset for the start: it begins at 5 + 2 = 7 and
    // returns to 5. The plain relative tween above goes the other way, from 5 to 7.
    tweenOf(both, 2.0f, 1.0f).setEase(Ease::Linear).from().setRelative();
    EXPECT_EQ(both, 7.0f);

    host.runFrames(4);
    // Halfway values: between 1 and 5 it is 3, and between 5 and 7 it is 6 in either direction.
    EXPECT_EQ(fromValue, 3.0f);
    EXPECT_EQ(relative, 6.0f);
    EXPECT_EQ(both, 6.0f);
    host.runFrames(4);
    EXPECT_EQ(fromValue, 5.0f);
    EXPECT_EQ(relative, 7.0f);
    EXPECT_EQ(both, 5.0f);
}

TEST_F(TweenTest, fixed_start_tweens_and_other_value_types) {
    std::vector<float> fills;
    engine::tween::fromTo([&](float v) { fills.push_back(v); }, 0.75f, 1.0f, 0.25f).setEase(Ease::Linear);
    int count = 0;
    engine::tween::fromTo([&](int v) { count = v; }, 0, 10, 1.0f).setEase(Ease::Linear);
    engine::Color color = engine::Color::black();
    engine::tween::to([&] { return color; }, [&](engine::Color c) { color = c; }, engine::Color::white(),
                      1.0f)
        .setEase(Ease::Linear);
    glm::vec2 point{0.0f};
    engine::tween::to([&] { return point; }, [&](glm::vec2 p) { point = p; }, glm::vec2(4.0f, -8.0f), 1.0f)
        .setEase(Ease::Linear);
    host.runFrames(3);
    // A quarter second is two frames, so the third frame must not call the setter again.
    EXPECT_THAT(fills, ElementsAre(0.875f, 1.0f));
    EXPECT_EQ(count, 4);  // 3.75 rounds up
    // Three of eight frames are 0.375 of the way. Alpha stays 1 because black and white are both
    // opaque.
    EXPECT_EQ(color, (engine::Color{0.375f, 0.375f, 0.375f, 1.0f}));
    EXPECT_EQ(point, glm::vec2(1.5f, -3.0f));
}

TEST_F(TweenTest, a_failing_callback_stops_only_its_tween) {
    engine::LogCapture log;
    float bad = 0.0f;
    float good = 0.0f;
    // The exception is caught inside the tween update and logged, so it does not reach the frame
    // loop and the second tween keeps running.
    Tween failing = tweenOf(bad, 1.0f, 1.0f).onUpdate([] { throw std::runtime_error("boom"); });
    Tween fine = tweenOf(good, 1.0f, 1.0f);
    host.runFrames(2);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Tween stopped by an error: boom"));
    EXPECT_FALSE(failing.isActive());
    EXPECT_TRUE(fine.isPlaying());
    EXPECT_GT(good, 0.0f);
}

// Creates its engines itself, without the fixture, because the first has to be gone before the
// second starts.
TEST(TweenHandles, a_handle_from_an_earlier_engine_finds_nothing) {
    Tween old;
    float value = 0.0f;
    {
        Engine first;
        old = engine::tween::fromTo([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f);
        EXPECT_TRUE(old.isActive());
    }
    EXPECT_FALSE(old.isActive());
    Engine second;
    Tween fresh = engine::tween::fromTo([&](float v) { value = v; }, 0.0f, 1.0f, 1.0f);
    // The new tween reuses the slot number, so the slot alone cannot tell the two apart. The old
    // handle must stay inactive, and killing through it must not hit the new tween.
    EXPECT_EQ(fresh.id().slot, old.id().slot);
    EXPECT_FALSE(old.isActive());
    old.kill();
    EXPECT_TRUE(fresh.isActive());
}
