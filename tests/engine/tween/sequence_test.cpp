/*
 * Checks how sequences place tweens, pauses and callbacks on one timeline and how they loop, nest,
 * complete and die. Each test builds its sequence first and then runs frames of an eighth of a
 * second, because a sequence refuses changes once it has started. The durations are multiples of
 * that step and the easing is linear, so most results can be compared exactly. Local variables are
 * written through references that the tweens keep.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/tween/sequence.h"
#include "engine/tween/value_tweens.h"

using engine::Engine;
using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Sequence;
using engine::tween::Tween;
using testing::ElementsAre;

namespace {

class Gauge : public engine::Component {
public:
    float value = 0.0f;
};

struct SequenceTest : testing::Test {
    Engine engine;
    engine::FixedStepRunner host{engine, 0.125f};

    // The tween reads and writes the caller's variable by reference, so that variable must live as
    // long as the tween runs. Linear easing replaces the default curve to keep the expected
    // numbers simple.
    static Tween linear(float& value, float end, float duration) {
        return engine::tween::to([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .setEase(Ease::Linear);
    }
};

}  // namespace

// The joined tween starts together with the one appended before it, and the next append waits for
// the longer of the two. So x runs from 0 to 0.5 s, y from 0 to 0.25 s and the second x move from
// 0.5 to 1 s.
TEST_F(SequenceTest, appended_tweens_follow_each_other_and_joined_ones_run_alongside) {
    float x = 0.0f;
    float y = 0.0f;
    bool done = false;
    Sequence s = engine::tween::sequence();
    s.append(linear(x, 1.0f, 0.5f)).join(linear(y, 1.0f, 0.25f)).append(linear(x, 3.0f, 0.5f));
    s.onComplete([&] { done = true; });
    EXPECT_EQ(s.duration(), 1.0f);
    host.runFrames(2);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 1.0f);
    host.runFrames(2);
    EXPECT_EQ(x, 1.0f);
    host.runFrames(2);
    EXPECT_EQ(x, 2.0f);  // the second move starts where the first one ended
    EXPECT_FALSE(done);
    host.runFrames(2);
    EXPECT_EQ(x, 3.0f);
    EXPECT_TRUE(done);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, intervals_inserts_and_callbacks_land_at_their_times) {
    float x = 0.0f;
    std::vector<std::string> events;
    Sequence s = engine::tween::sequence();
    // Before the prepend, the callback sits at 0.25 s and the tween runs from 0.5 to 0.75 s.
    // Prepending 0.25 s shifts both, to 0.5 s and to 0.75 to 1 s. The last callback is inserted
    // after that shift and so stays at 0.
    s.appendInterval(0.25f)
        .appendCallback([&] { events.push_back("after interval"); })
        .insert(0.5f, linear(x, 1.0f, 0.25f))
        .prependInterval(0.25f)
        .insertCallback(0.0f, [&] { events.push_back("first"); });
    EXPECT_EQ(s.duration(), 1.0f);
    std::vector<float> seen;
    s.onUpdate([&] { seen.push_back(x); });
    host.runFrames(1);
    EXPECT_THAT(events, ElementsAre("first"));
    host.runFrames(3);
    EXPECT_THAT(events, ElementsAre("first", "after interval"));
    host.runFrames(4);
    // The tween covers the last two frames only: 0.875 s is its halfway point and 1 s its end.
    EXPECT_THAT(seen, ElementsAre(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, restart_loops_replay_from_the_first_start_and_yoyo_loops_play_back) {
    struct Case {
        LoopType type;
        std::vector<float> samples;
        int callbacks;  // callbacks run on forward passes only
    };
    const Case cases[] = {
        {LoopType::Restart, {1.0f, 2.0f, 3.0f, 0.0f, 1.0f, 2.0f, 3.0f, 4.0f}, 2},
        {LoopType::Yoyo, {1.0f, 2.0f, 3.0f, 4.0f, 3.0f, 2.0f, 1.0f, 0.0f}, 1},
    };
    for (const Case& c : cases) {
        float x = 0.0f;
        int calls = 0;
        std::vector<float> samples;
        Sequence s = engine::tween::sequence();
        s.append(linear(x, 2.0f, 0.25f)).appendCallback([&] { ++calls; }).append(linear(x, 4.0f, 0.25f));
        s.setLoops(2, c.type).onUpdate([&] { samples.push_back(x); });
        // One pass lasts 0.5 s, so two passes take eight frames. The two extra frames would add
        // samples if the sequence went on after its end.
        host.runFrames(10);
        EXPECT_THAT(samples, testing::ElementsAreArray(c.samples)) << static_cast<int>(c.type);
        EXPECT_EQ(calls, c.callbacks) << static_cast<int>(c.type);
        EXPECT_FALSE(s.isActive());
    }
}

TEST_F(SequenceTest, killing_a_sequence_ends_its_tweens_and_a_lost_target_only_silences_its_own) {
    auto& object = engine.createObject("gauge");
    auto& gauge = object.addComponent<Gauge>();
    int gaugeWrites = 0;
    float x = 0.0f;
    // The lambdas hold a reference to a component that is destroyed later. Setting it as the
    // target is what lets the tween stop before it writes to a dead object.
    Tween gaugeTween = engine::tween::to([&gauge] { return gauge.value; },
                                         [&](float v) {
                                             ++gaugeWrites;
                                             gauge.value = v;
                                         },
                                         1.0f, 1.0f)
                           .setTarget(gauge);
    Tween move = linear(x, 1.0f, 1.0f);
    Sequence s = engine::tween::sequence();
    s.append(gaugeTween).join(move);
    host.runFrames(2);
    engine.destroy(object);
    host.runFrames(1);
    // Counted after the frame in which the object goes, since the setter may still run during that
    // frame.
    int writes = gaugeWrites;
    host.runFrames(2);
    EXPECT_EQ(gaugeWrites, writes);
    // Five frames of a one-second move give 0.625, so the joined tween never missed a frame when
    // its neighbour lost its target.
    EXPECT_EQ(x, 0.625f);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_TRUE(move.isActive());

    bool killed = false;
    move.onKill([&] { killed = true; });
    s.kill();
    EXPECT_TRUE(killed);
    EXPECT_FALSE(move.isActive());
    host.runFrames(2);
    EXPECT_EQ(x, 0.625f);
}

TEST_F(SequenceTest, only_new_top_level_tweens_join_and_nested_ones_follow_their_sequence) {
    engine::LogCapture log;
    float x = 0.0f;
    Tween inner = linear(x, 1.0f, 1.0f);
    Sequence s = engine::tween::sequence();
    s.append(inner);
    Sequence other = engine::tween::sequence();
    // The refused tween stays where it was and adds no length to the second sequence.
    other.append(inner);
    EXPECT_TRUE(
        log.has(engine::LogLevel::Warning, "Only a new tween that is in no sequence can join a sequence"));
    EXPECT_EQ(other.duration(), 0.0f);

    inner.pause();
    EXPECT_TRUE(
        log.has(engine::LogLevel::Warning, "A tween inside a sequence is controlled through its sequence"));
    // The pause was ignored, so half of the one-second tween has passed after four frames.
    host.runFrames(4);
    EXPECT_EQ(x, 0.5f);

    s.append(linear(x, 2.0f, 1.0f));
    EXPECT_TRUE(log.has(engine::LogLevel::Warning, "A sequence cannot change once it has started"));
    EXPECT_EQ(s.duration(), 1.0f);
}

TEST_F(SequenceTest, sequences_nest_and_complete_at_once) {
    float x = 0.0f;
    float y = 0.0f;
    Sequence inner = engine::tween::sequence();
    inner.append(linear(y, 1.0f, 0.5f)).append(linear(y, 0.0f, 0.5f));
    Sequence outer = engine::tween::sequence();
    // The prepended 0.25 s pushes the rest back: x moves from -1 to 1 between 0.25 and 0.75 s, and
    // the nested sequence fills 0.75 to 1.75 s.
    outer.append(linear(x, 1.0f, 0.5f)).append(inner).prepend(linear(x, -1.0f, 0.25f));
    EXPECT_EQ(outer.duration(), 1.75f);
    host.runFrames(2);
    EXPECT_EQ(x, -1.0f);
    host.runFrames(6);
    EXPECT_EQ(x, 1.0f);
    // At 1 s the nested sequence is 0.25 s in, halfway through its first tween.
    EXPECT_EQ(y, 0.5f);
    // Completing also plays the nested tweens to their ends, so y finishes at the 0 of the second
    // one and not at the 1 of the first.
    outer.complete();
    EXPECT_EQ(y, 0.0f);
    EXPECT_FALSE(outer.isActive());
    EXPECT_FALSE(inner.isActive());
}
