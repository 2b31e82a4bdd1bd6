/*
 * Loads the driving missions named in the build order and plays the opening of each one: start
 * button, car on its start point, throttle held, traffic moving. drivingScenes() picks the
 * missions by looking for a DrivingGameController root in the scene files, and its result both
 * feeds the parameterised suite and is checked against a fixed list. The fixture builds a fresh
 * save, engine and fixed-step host for each test. The order of the steps matters: components
 * registered, content installed, save paths chosen, data loaded, then the level selected and its
 * scene loaded.
 */
#include <stdlib.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "engine/automation/key_input.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/nav/navigation_system.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/button.h"
#include "game/characters/zombie_spawner.h"
#include "game/data/global_data_handler.h"
#include "game/driving/auto_car.h"
#include "game/driving/car_spawner.h"
#include "game/driving/driving_game_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/other_ui_controller.h"
#include "game/progression/global_game_controller.h"
#include "game/setup/game_setup.h"
#include "engine/core/fixed_step_runner.h"

namespace {

using nlohmann::json;

json readJson(const std::filesystem::path& path) {
    std::ifstream in(path);
    return json::parse(in);
}

/// The driving missions of the build order: the scenes with driving rules.
std::vector<std::string> drivingScenes() {
    std::vector<std::string> names;
    const std::filesystem::path scenes = std::filesystem::path(STILLSHOT_ASSETS) / "scenes";
    const json build = readJson(scenes / "build.json");
    for (const auto& name : build["scenes"]) {
        const json file = readJson(scenes / (name.get<std::string>() + ".scene.json"));
        // Looks at the root objects only; a controller nested under another object would not mark
        // the scene as a driving mission.
        if (std::any_of(file["objects"].begin(), file["objects"].end(),
                        [](const json& root) { return root.value("name", "") == "DrivingGameController"; })) {
            names.push_back(name.get<std::string>());
        }
    }
    return names;
}

class DrivingScene : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        // A writable array, since mkdtemp overwrites the trailing X's in place with the name it
        // created.
        char folder[] = "/tmp/stillshot-driving-scene-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        m_data = folder;
        engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
        game::registerGameComponents(engine::content::ComponentRegistry::instance());
        engine::Log::setConsoleEnabled(false);
        // Preferences, key input and random numbers are reached through statics that outlive a
        // single test, so leftovers are cleared and the seed is fixed before the engine is built.
        engine::io::Preferences::shared().deleteAll();
        engine::automation::KeyInput::reset();
        engine::Random::seed(3);
        log = std::make_unique<engine::LogCapture>();
        engine = std::make_unique<engine::Engine>();
        host = std::make_unique<engine::FixedStepRunner>(*engine, 1.0f / 60.0f);
        engine::content::installContent(*engine, STILLSHOT_ASSETS);
        // Set before the first Instance() call, so the wait for loaded files below works on this
        // test's own folder and not on an earlier save.
        game::GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, m_data));
        game::GlobalGameController::Instance();
        ASSERT_TRUE(host->runUntil(
            [] { return game::GlobalGameController::Instance()->isDataLoadedFromFiles(); }, 30.0f));
    }
    void TearDown() override {
        // The host was built on the engine, so it goes first; the log outlives the engine to take
        // what is written during its destruction, and the folder is removed last.
        host.reset();
        engine.reset();
        log.reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_data, ignored);
    }

    std::filesystem::path m_data;
    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::FixedStepRunner> host;
};

}  // namespace

TEST(DrivingScenes, every_driving_mission_of_the_three_regions_has_its_scene) {
    // The suite below takes its parameters from the same function, so a mission that dropped out
    // of it would simply not run; the fixed list makes that fail here. The order is that of the
    // build file.
    EXPECT_EQ(drivingScenes(),
              (std::vector<std::string>{"0-MainMissions-4", "0-SideMissions-2", "1-MainMissions-3",
                                        "1-SideMissions-1", "2-MainMissions-3", "2-SideMissions-0"}));
}

TEST_P(DrivingScene, starts_the_car_on_its_road_among_moving_traffic_after_the_start_button) {
    const std::string scene = GetParam();
    game::GlobalGameController::Instance()->SetThisLevel(scene);
    engine->loadScene(scene);
    host->runFrames(2);
    ASSERT_EQ(engine->activeScene().name(), scene);
    EXPECT_TRUE(engine::nav::NavigationSystem::instance().mesh().ready());
    auto* driving = game::DrivingGameController::Instance();
    ASSERT_NE(driving, nullptr);
    EXPECT_FALSE(driving->car);
    ASSERT_NE(driving->zombieSpawner.get(), nullptr);
    EXPECT_GE(driving->zombieSpawner->allTransforms.size(), 20u);
    ASSERT_FALSE(game::CarSpawner::Instance()->cars.empty());

    auto* screens = engine->findObjectOfType<game::OtherUiController>(true);
    ASSERT_NE(screens, nullptr);
    // No frame runs between this click and the checks up to the throttle, so the click itself must
    // end the pause, create the car, put it on its start point and show the driving controls.
    ASSERT_TRUE(screens->startButton->click());
    EXPECT_FALSE(game::GameController::Instance()->isPaused);
    ASSERT_TRUE(driving->car);
    const glm::vec3 start = driving->carStartPoint->position();
    EXPECT_LT(glm::distance(driving->car->transform().position(), start), 0.1f);
    EXPECT_TRUE(engine->find("EasyTouchControlDriver")->activeInHierarchy());

    // Full throttle down the first straight: the road is clear of walls and zombies wait further on.
    auto* gas = engine->find("DrivingUI/EasyTouchControlDriver/Throttle")->getComponent<engine::ui::Button>();
    gas->onPointerDown({});
    host->runGameSeconds(6.0f);
    EXPECT_GT(glm::distance(driving->car->transform().position(), start), 40.0f);
    EXPECT_FLOAT_EQ(driving->currentCarHealth, driving->totalCarHealth);
    EXPECT_FALSE(driving->zombieSpawner->allZombies.empty());
    const auto moving = [](const engine::Ref<game::AutoCar>& car) { return car && car->myMove->isMoving(); };
    const auto& traffic = game::CarSpawner::Instance()->cars;
    EXPECT_TRUE(std::any_of(traffic.begin(), traffic.end(), moving));
    for (const engine::LogLine& line : log->lines()) {
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

INSTANTIATE_TEST_SUITE_P(AllRegions, DrivingScene, ::testing::ValuesIn(drivingScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // gtest test names may hold letters, digits and underscores only:
                             // 0-MainMissions-4 becomes 0_MainMissions_4.
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });
