/*
 * Times a single engine frame under a load that does almost no work of its own: each component
 * update is one addition and the routines stay asleep.
 */
#include <benchmark/benchmark.h>

#include "engine/core/engine.h"

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0.0f;

protected:
    void update() override { angle += 1.0f; }
};

class Waiter : public engine::Component {};

engine::Routine waitLong() {
    // At 60 frames a second a wait of 1000 seconds lasts 60,000 frames; the loop then waits again,
    // so no routine runs to its end.
    for (;;) {
        co_await engine::WaitForSeconds{1000.0f};
    }
}

// One frame of a busy scene: 10,000 updating components spread over a shallow hierarchy, and 10,000
// routines waiting on game time.
void BM_FrameWithTenThousandComponentsAndRoutines(benchmark::State& state) {
    engine::Engine engine;
    for (int group = 0; group < 100; ++group) {
        engine::GameObject& parent = engine.createObject("group");
        for (int i = 0; i < 100; ++i) {
            engine::GameObject& child = engine.createObject("spinner");
            child.transform().setParent(&parent.transform(), false);
            child.addComponent<Spinner>();
        }
    }
    Waiter& waiter = engine.createObject("waiter").addComponent<Waiter>();
    for (int i = 0; i < 10000; ++i) {
        waiter.startRoutine(waitLong());
    }
    // One untimed frame first, so that first-frame work stays out of the measurement.
    engine.frame(1.0f / 60.0f);
    for (auto _ : state) {
        engine.frame(1.0f / 60.0f);
    }
    state.counters["components"] = 10000;
    state.counters["routines"] = static_cast<double>(engine.routines().count());
}
BENCHMARK(BM_FrameWithTenThousandComponentsAndRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace
