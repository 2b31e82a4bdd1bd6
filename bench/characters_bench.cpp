// One frame of a street full of characters walking their paths: navigation, clips, waypoint
// contacts, random stops and the characters' own per-frame steps. The crowd series puts 50 to 500
// passers-by on the missions' own city block: its per_character figure is the frame's cost divided by
// the crowd, which stays flat when the crowd's cost grows in line with its size.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/audio/register_audio_components.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/random.h"
#include "engine/core/scene_source.h"
#include "engine/nav/navigation_system.h"
#include "game/characters/citizen.h"
#include "game/characters/criminal.h"
#include "game/characters/global_npc_holder.h"
#include "tests/game/characters/city_streets.h"
#include "tests/game/characters/street_scene.h"

namespace {

void BM_StreetFrame(benchmark::State& state) {
    const int citizens = static_cast<int>(state.range(0));
    const int criminals = static_cast<int>(state.range(1));
    engine::Random::seed(3);
    engine::Engine engine;
    engine::content::installContent(engine, STILLSHOT_ASSETS);
    engine::audio::registerAudioClipLoader();
    engine.system<engine::nav::NavigationSystem>();
    auto source = std::make_shared<engine::CodeSceneSource>();
    source->add("Street", [citizens, criminals](engine::Scene& scene) {
        street::build(scene);
        for (int i = 0; i < citizens + criminals; ++i) {
            // A grid four units apart over the street; each walks one of the two loops.
            glm::vec3 at{-24.0f + static_cast<float>(i % 12) * 4.0f, 0.0f,
                         -24.0f + static_cast<float>(i / 12) * 4.0f};
            game::NPC& c = i < citizens
                               ? static_cast<game::NPC&>(street::character<game::Citizen>(
                                     scene, "Citizen" + std::to_string(i), at))
                               : street::character<game::Criminal>(scene, "Criminal" + std::to_string(i), at);
            c.pathType = game::NPCMovementBehaviour::loopingPath;
            c.randomlyPickAPath = true;
            c.doesStopRandomly = true;
            c.startingDelay = 0.5f;
        }
    });
    engine.addSceneSource(source);
    if (!engine.loadScene("Street")) {
        state.SkipWithError("the street did not load");
        return;
    }
    engine::FixedStepRunner host(engine, 1.0f / 60.0f);
    host.runFrames(1);
    game::GlobalNPCHolder::Instance()->startLevel();
    host.runGameSeconds(3.0f);
    for (auto _ : state) {
        host.runFrames(1);
    }
    state.counters["citizens"] = citizens;
    state.counters["criminals"] = criminals;
}

void BM_CrowdOnCityStreets(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Random::seed(3);
    engine::Engine engine;
    engine::content::installContent(engine, STILLSHOT_ASSETS);
    engine::audio::registerAudioClipLoader();
    engine.system<engine::nav::NavigationSystem>();
    auto source = std::make_shared<engine::CodeSceneSource>();
    source->add("City", [count](engine::Scene& scene) {
        city::build(scene);
        city::populate(scene, count);
    });
    engine.addSceneSource(source);
    if (!engine.loadScene("City")) {
        state.SkipWithError("the city did not load");
        return;
    }
    engine::FixedStepRunner host(engine, 1.0f / 60.0f);
    host.runFrames(1);
    game::GlobalNPCHolder::Instance()->startLevel();
    // Past the staggered starts, with the first arrivals resting at their waypoints.
    host.runGameSeconds(5.0f);
    for (auto _ : state) {
        host.runFrames(1);
    }
    state.counters["characters"] = count;
    state.counters["per_character"] = benchmark::Counter(
        count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// Passers-by on the missions' streets, from a mission's crowd to five hundred.
BENCHMARK(BM_CrowdOnCityStreets)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(350)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond);

// A busy street: 60 citizens and 20 criminals walking the two loops.
BENCHMARK(BM_StreetFrame)->Args({60, 20})->Unit(benchmark::kMicrosecond);
