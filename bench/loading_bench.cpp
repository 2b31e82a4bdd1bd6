// Loading a mission: the scene file built into objects, its navigation mesh taken from its bake, every
// object woken, and its first frame. Each mission of the build order is one case, loaded again and
// again over itself; the time is wall time. Beside it the same loads cutting the mesh afresh, as they
// did before the meshes were baked.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/nav/navigation_system.h"
#include "engine/setup/engine_setup.h"
#include "game/data/global_data_handler.h"
#include "game/progression/global_game_controller.h"
#include "game/setup/game_setup.h"

namespace {

// The missions: every scene of the build order after the intro and the main menu.
std::vector<std::string> missions() {
    std::vector<std::string> order;
    std::string error;
    engine::content::readBuildOrder(STILLSHOT_ASSETS, order, error);
    return order.size() > 2 ? std::vector<std::string>(order.begin() + 2, order.end())
                            : std::vector<std::string>{};
}

void loadMission(benchmark::State& state, bool fromBake) {
    const std::vector<std::string> all = missions();
    if (static_cast<std::size_t>(state.range(0)) >= all.size()) {
        state.SkipWithError("no such mission in the build order");
        return;
    }
    const std::string& mission = all[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(mission);
    engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
    game::registerGameComponents(engine::content::ComponentRegistry::instance());
    engine::Log::setConsoleEnabled(false);
    engine::io::Preferences::shared().deleteAll();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("stillshot-bench-load-" + mission);
    std::filesystem::remove_all(data);
    {
        engine::Engine engine;
        engine::FixedStepRunner host(engine, 1.0f / 60.0f);
        engine::content::installContent(engine, STILLSHOT_ASSETS);
        game::GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, data));
        game::GlobalGameController::Instance();
        host.runUntil([] { return game::GlobalGameController::Instance()->isDataLoadedFromFiles(); }, 30.0f);
        game::GlobalGameController::Instance()->SetThisLevel(mission);
        if (!fromBake) {
            // A folder without bakes.
            engine.system<engine::nav::NavigationSystem>().bakeFolder = data;
        }
        bool baked = true;
        for (auto _ : state) {
            if (!engine.loadScene(mission)) {
                state.SkipWithError("the mission did not load");
                break;
            }
            host.runFrames(1);
            baked = baked && engine::nav::NavigationSystem::instance().meshFromBake();
        }
        state.counters["mesh_from_bake"] = baked ? 1 : 0;
    }
    engine::io::Preferences::shared().deleteAll();
    std::filesystem::remove_all(data);
}

void BM_LoadMissionScene(benchmark::State& state) {
    loadMission(state, true);
}

void BM_LoadMissionSceneCuttingItsMesh(benchmark::State& state) {
    loadMission(state, false);
}

}  // namespace

BENCHMARK(BM_LoadMissionSceneCuttingItsMesh)
    ->DenseRange(0, static_cast<int>(missions().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LoadMissionScene)
    ->DenseRange(0, static_cast<int>(missions().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
