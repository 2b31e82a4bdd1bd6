// One frame of the busiest driving mission, Glass Heights' "Valet" (the most traffic and the most
// zombies waiting on the road): the car is started from the start screen and driven at full throttle
// down its first straight, spawning and running down the zombies ahead while the traffic drives its
// cross streets. Every ten seconds of play the mission is loaded and started afresh, outside the timing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/button.h"
#include "game/data/global_data_handler.h"
#include "game/gameplay/other_ui_controller.h"
#include "game/progression/global_game_controller.h"
#include "game/setup/game_setup.h"

namespace {

constexpr const char* kMission = "2-SideMissions-0";
constexpr int kFramesPerDrive = 600;

struct Drive {
    explicit Drive(const std::filesystem::path& dataDir) : host(engine, 1.0f / 60.0f) {
        engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
        game::registerGameComponents(engine::content::ComponentRegistry::instance());
        engine::io::Preferences::shared().deleteAll();
        engine::content::installContent(engine, STILLSHOT_ASSETS);
        game::GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, dataDir));
        game::GlobalGameController::Instance();
        ready = host.runUntil([] { return game::GlobalGameController::Instance()->isDataLoadedFromFiles(); },
                              30.0f);
    }

    bool start() {
        game::GlobalGameController::Instance()->SetThisLevel(std::string(kMission));
        engine.loadScene(kMission);
        host.runFrames(2);
        auto* screens = engine.findObjectOfType<game::OtherUiController>(true);
        if (screens == nullptr || !screens->startButton || !screens->startButton->click()) {
            return false;
        }
        // The touch controls show once the mission has started.
        engine::GameObject* gas = engine.find("DrivingUI/EasyTouchControlDriver/Throttle");
        if (gas == nullptr) {
            return false;
        }
        gas->getComponent<engine::ui::Button>()->onPointerDown({});
        return true;
    }

    engine::Engine engine;
    engine::FixedStepRunner host;
    bool ready = false;
};

void BM_DrivingMissionFrame(benchmark::State& state) {
    engine::Log::setConsoleEnabled(false);
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "stillshot-bench-driving";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        Drive drive(data);
        if (!drive.ready || !drive.start()) {
            state.SkipWithError("the driving mission did not start");
            return;
        }
        int frames = 0;
        for (auto _ : state) {
            if (++frames % kFramesPerDrive == 0) {
                state.PauseTiming();
                drive.start();
                state.ResumeTiming();
            }
            drive.host.runFrames(1);
        }
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_DrivingMissionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
