/*
 * Exercises coroutines run by the engine on behalf of a component. Each small Routine at the top
 * leaves a trace, in a list of steps or a counter, before and after its wait. The tests start them
 * on the fixture's Runner, advance the host by frames of 0.1 s and check how far the trace has
 * got. They cover game and real time, nesting, conditions, stopping, lost owners and errors.
 */
#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

using engine::Engine;
using engine::Routine;
using testing::ElementsAre;

namespace {

class Runner : public engine::Component {
public:
    std::vector<std::string> steps;
};

// The coroutine keeps a reference to steps across its wait, so the vector must outlive it. The
// tests pass the list of the Runner that owns the routine.
Routine waitGame(std::vector<std::string>& steps, float seconds) {
    steps.push_back("before");
    co_await engine::WaitForSeconds{seconds};
    steps.push_back("after");
}

Routine waitReal(std::vector<std::string>& steps, float seconds) {
    co_await engine::WaitForSecondsRealtime{seconds};
    steps.push_back("real");
}

Routine inner(std::vector<std::string>& steps) {
    steps.push_back("inner start");
    co_await engine::NextFrame{};
    steps.push_back("inner end");
}

Routine outer(std::vector<std::string>& steps) {
    steps.push_back("outer start");
    co_await inner(steps);
    steps.push_back("outer end");
}

// Each level awaits the next; the deepest waits a frame, then every level ends on the way back out.
Routine nest(int depth, int& deepest, int& ended) {
    deepest = std::max(deepest, depth);
    if (depth > 1) {
        co_await nest(depth - 1, deepest, ended);
    } else {
        co_await engine::NextFrame{};
    }
    ++ended;
}

// Counts once on starting and once per resumed frame, so after n frames the count is n + 1. It has
// no end of its own and must be stopped from outside.
Routine ticker(int& count) {
    for (;;) {
        ++count;
        co_await engine::NextFrame{};
    }
}

Routine failing() {
    // Waiting first makes the throw happen while the engine resumes the routine in a frame, not
    // inside startRoutine.
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
}

// The order of the members matters: host and runner are initialised from engine, so engine has to
// be declared before them.
struct Fixture : testing::Test {
    Engine engine;
    engine::FixedStepRunner host{engine, 0.1f};
    Runner& runner = engine.createObject("runner").addComponent<Runner>();
};

}  // namespace

using RoutineTest = Fixture;

TEST_F(RoutineTest, runs_at_once_to_its_first_wait_then_resumes_when_game_time_is_up) {
    runner.startRoutine(waitGame(runner.steps, 1.0f));
    EXPECT_THAT(runner.steps, ElementsAre("before"));
    // Nine frames make 0.9 s, just short of the 1 s wait; the tenth completes it.
    host.runFrames(9);
    EXPECT_THAT(runner.steps, ElementsAre("before"));
    host.runFrames(1);
    EXPECT_THAT(runner.steps, ElementsAre("before", "after"));
}

TEST_F(RoutineTest, game_time_waits_freeze_at_time_scale_zero_and_real_time_waits_do_not) {
    runner.startRoutine(waitGame(runner.steps, 0.5f));
    runner.startRoutine(waitReal(runner.steps, 0.5f));
    engine::Time::setTimeScale(0.0f);
    // Twenty frames are 2 s of real time but no game time, so the 0.5 s real wait ends while the
    // game wait still has all of its time to go. Five frames at scale 1 then supply it.
    host.runFrames(20);
    EXPECT_THAT(runner.steps, ElementsAre("before", "real"));
    engine::Time::setTimeScale(1.0f);
    host.runFrames(5);
    EXPECT_THAT(runner.steps, ElementsAre("before", "real", "after"));
}

TEST_F(RoutineTest, nested_routine_runs_to_its_end_before_the_outer_goes_on) {
    runner.startRoutine(outer(runner.steps));
    EXPECT_THAT(runner.steps, ElementsAre("outer start", "inner start"));
    host.runFrames(1);
    EXPECT_THAT(runner.steps, ElementsAre("outer start", "inner start", "inner end", "outer end"));
}

TEST_F(RoutineTest, routines_nested_far_deeper_than_the_stack_could_hold_start_and_end) {
    // Were each nested start or end a call inside the one before, this depth would overflow the stack.
    constexpr int kDepth = 200000;
    int deepest = 0;
    int ended = 0;
    runner.startRoutine(nest(kDepth, deepest, ended));
    EXPECT_EQ(deepest, kDepth);
    EXPECT_EQ(ended, 0);
    // Each level adds one to ended after its await, so a single frame must take the count from 0
    // to 200000.
    host.runFrames(1);
    EXPECT_EQ(ended, kDepth);
}

TEST_F(RoutineTest, wait_until_resumes_on_the_frame_the_condition_holds) {
    bool open = false;
    int resumed = 0;
    // State comes in as parameters because a coroutine frame copies its parameters, while a
    // lambda's captures stay in the closure object. The references bind to locals declared before
    // the routine starts.
    auto gate = [](bool& flag, int& count) -> Routine {
        co_await engine::WaitUntil{[&flag] { return flag; }};
        ++count;
    };
    runner.startRoutine(gate(open, resumed));
    host.runFrames(3);
    EXPECT_EQ(resumed, 0);
    open = true;
    host.runFrames(1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, a_named_condition_may_own_what_it_captures) {
    auto flag = std::make_shared<bool>(false);
    auto gate = [](std::shared_ptr<bool> shared, int& count) -> Routine {
        // The condition is a named object with its own share of the flag, so WaitUntil is built
        // from an lvalue and not from a temporary as in the test above.
        auto open = [shared] { return *shared; };
        co_await engine::WaitUntil{open};
        ++count;
    };
    int resumed = 0;
    runner.startRoutine(gate(flag, resumed));
    host.runFrames(2);
    *flag = true;
    host.runFrames(1);
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(flag.use_count(), 1);  // every copy the wait made is gone, none released twice
}

TEST_F(RoutineTest, stopped_or_orphaned_routines_never_resume) {
    int stoppedCount = 0;
    int orphanCount = 0;
    auto handle = runner.startRoutine(ticker(stoppedCount));
    Runner& other = engine.createObject("other").addComponent<Runner>();
    other.startRoutine(ticker(orphanCount));
    host.runFrames(2);
    EXPECT_EQ(stoppedCount, 3);
    runner.stopRoutine(handle);
    engine.destroy(other.gameObject());
    host.runFrames(5);
    EXPECT_EQ(stoppedCount, 3);
    EXPECT_EQ(orphanCount, 4);  // started, two frames, and the frame whose end destroyed it
    EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(RoutineTest, deactivating_the_owner_stops_its_routines) {
    int count = 0;
    runner.startRoutine(ticker(count));
    // The count of 1 checked below comes from the run inside startRoutine; the three frames after
    // deactivation add nothing.
    runner.gameObject().setActive(false);
    host.runFrames(3);
    EXPECT_EQ(count, 1);
}

TEST_F(RoutineTest, an_error_inside_a_routine_is_logged_and_ends_it) {
    engine::LogCapture log;
    runner.startRoutine(failing());
    host.runFrames(2);
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Routine stopped by an error: boom"));
    EXPECT_EQ(engine.routines().count(), 0u);
}
