#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/automation/key_input.h"
#include "engine/content/component_registry.h"
#include "engine/content/resources.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/scene_source.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/sdk/services.h"
#include "engine/setup/engine_setup.h"
#include "game/data/global_data_handler.h"
#include "game/gameplay/dev_switch.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_end_pop.h"
#include "game/gameplay/other_ui_controller.h"
#include "game/gameplay/register_gameplay_components.h"
#include "game/gameplay/register_screens_components.h"
#include "game/menus/info_pop_up.h"
#include "game/progression/global_game_controller.h"
#include "game/services/game_factory.h"
#include "tests/support/temp_folder.h"

namespace game::testing {

/// The game booted headless on a fresh saved state, with the installed templates and resources. Scenes
/// are empty stand-ins that count how often each was loaded, so a test sees which scene the screens
/// asked for; `enterMission` loads a mission's stand-in and puts the mission controller and the mission
/// interface into it.
class ScreensWorld {
public:
    ScreensWorld() : host(engine) {
        engine::Log::setConsoleEnabled(false);
        engine::content::ComponentRegistry& registry = engine::content::ComponentRegistry::instance();
        engine::registerEngineComponents(registry);
        registerGameplayComponents(registry);
        registerScreensComponents(registry);
        engine::io::Preferences::shared().deleteAll();
        engine::automation::KeyInput::reset();
        engine::Random::clearScript();
        engine::Random::seed(7);
        DevSwitch::setEnabled(false);
        engine::Time::setTimeScale(1.0f);
        engine.addSystem(std::make_unique<engine::content::Templates>(STILLSHOT_ASSETS));
        engine.addSystem(std::make_unique<engine::content::Resources>(STILLSHOT_ASSETS));
        engine.addSceneSource(scenes);
        standIn("MainMenu");
        GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, data.path()));
        GlobalGameController::Instance();
        booted =
            host.runUntil([] { return GlobalGameController::Instance()->isDataLoadedFromFiles(); }, 30.0f);
    }
    ~ScreensWorld() { engine::sdk::Services::shutdown(); }

    /// Loads the mission's stand-in scene with the mission controller and the mission interface; the
    /// mission waits behind its start screen.
    void enterMission(const std::string& levelKey) {
        controller().SetThisLevel(levelKey);
        standIn(levelKey);
        engine.loadScene(levelKey);
        engine.createObject("Mission").addComponent<GameController>();
        interface = engine::content::Templates::instantiate("MissionInterface");
        host.runFrames(2);
    }
    /// Presses the start screen's start button.
    void startPlaying() {
        screens().startButton->click();
        host.runFrames(1);
    }
    /// The service hub with the stored consent and a rewarded ad loaded; false when none loads.
    bool hubWithAnAd() {
        engine::io::Preferences::shared().setString(QuorvanePackage::GameFactory::GDPR_SAVE_KEY, "True");
        QuorvanePackage::GameFactory::Instance();
        return host.runUntil(
            [] { return QuorvanePackage::GameFactory::Instance()->AdsHandler()->IsRewardedVideoAvailable(); },
            30.0f);
    }

    GlobalGameController& controller() { return *GlobalGameController::Instance(); }
    GameController& mission() { return *GameController::Instance(); }
    OtherUiController& screens() { return *engine.findObjectOfType<OtherUiController>(true); }
    missionEndPop& success() { return *screens().missionSuccessPop; }
    missionEndPop& fail() { return *screens().missionFailPop; }
    InfoPopUp& popup() { return *screens().pop; }
    /// How often a scene was loaded.
    int loads(const std::string& name) const {
        auto it = m_loads.find(name);
        return it != m_loads.end() ? it->second : 0;
    }

    // Declared first so what components write while the engine tears down outlives it.
    test_support::TempFolder data;
    engine::Engine engine;
    engine::FixedStepRunner host;
    std::shared_ptr<engine::CodeSceneSource> scenes = std::make_shared<engine::CodeSceneSource>();
    engine::GameObject* interface = nullptr;
    bool booted = false;

private:
    void standIn(const std::string& name) {
        scenes->add(name, [this, name](engine::Scene& scene) {
            ++m_loads[name];
            scene.createObject(name + " stand-in");
        });
    }

    std::map<std::string, int> m_loads;
};

}  // namespace game::testing
