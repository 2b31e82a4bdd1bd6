#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/automation/key_input.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/physics/box_collider.h"
#include "engine/setup/engine_setup.h"
#include "game/data/global_data_handler.h"
#include "game/gameplay/dev_switch.h"
#include "game/gameplay/easy_touch_input_controller.h"
#include "game/gameplay/fps_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/gun.h"
#include "game/gameplay/gun_handdle.h"
#include "game/gameplay/gun_values.h"
#include "game/gameplay/register_gameplay_components.h"
#include "game/gameplay/sound_manager.h"
#include "game/progression/global_game_controller.h"
#include "tests/support/temp_folder.h"

namespace game::testing {

/// The installed game booted headless on a fresh saved state, ready to play missions: the data store
/// and the game-wide controller have loaded, and preferences, keys and random draws start clean.
class GameWorld {
public:
    GameWorld() : host(engine) {
        engine::Log::setConsoleEnabled(false);
        engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
        registerGameplayComponents(engine::content::ComponentRegistry::instance());
        engine::io::Preferences::shared().deleteAll();
        engine::automation::KeyInput::reset();
        engine::Random::clearScript();
        engine::Random::seed(7);
        DevSwitch::setEnabled(false);
        engine::content::installContent(engine, STILLSHOT_ASSETS);
        GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, data.path()));
        GlobalGameController::Instance();
        booted =
            host.runUntil([] { return GlobalGameController::Instance()->isDataLoadedFromFiles(); }, 30.0f);
    }

    GlobalGameController& controller() { return *GlobalGameController::Instance(); }
    GlobalDataHandler& store() { return *GlobalDataHandler::Instance(); }

    // Declared first so what components write while the engine tears down outlives it.
    test_support::TempFolder data;
    engine::Engine engine;
    engine::FixedStepRunner host;
    bool booted = false;
};

/// A shooting mission on top of the booted game: the selected mission, its mission controller, the
/// player rig (rifles of every weapon, view camera, scope canvas) standing on a floor.
class MissionWorld : public GameWorld {
public:
    explicit MissionWorld(const std::string& levelKey, bool startPlaying = true) {
        controller().SetThisLevel(levelKey);
        engine::GameObject& floor = engine.createObject("Floor");
        floor.transform().setPosition({0.0f, -2.1f, 0.0f});
        floor.addComponent<engine::physics::BoxCollider>().setSize({200.0f, 1.0f, 200.0f});
        engine.createObject("Mission").addComponent<GameController>();
        rig = engine::content::Templates::instantiate("PlayerRig");
        host.runFrames(2);
        if (startPlaying) {
            mission().isPaused = false;
        }
    }

    GameController& mission() { return *GameController::Instance(); }
    GunHanddle& holder() { return *engine.findWithTag("Player")->getComponent<GunHanddle>(); }
    Gun& gun() { return *holder().CurrentGun; }
    FPSController& aim() { return *engine.findWithTag("Player")->getComponent<FPSController>(); }
    EasyTouchInputController& controls() { return *EasyTouchInputController::Instance(); }
    engine::GameObject& scopeOverlay() { return *controls().zoomScope; }
    engine::scene::Camera& viewCamera() { return *holder().FPScamera; }
    SoundManager& sounds() { return *SoundManager::Instance(); }

    /// Runs frames until the rifle can fire (ready, a round chambered, 1.5 s since the last shot) or a
    /// reload has started; false when neither happens within the time.
    bool runUntilReadyOrReloading(float seconds = 10.0f) {
        return host.runUntil(
            [this] {
                const Gun& g = gun();
                return g.gunState == Gun::kReloading || (g.gunState == Gun::kReady && g.AmmoIn > 0 &&
                                                         engine::Time::time() > g.timefire + g.FireRate);
            },
            seconds);
    }

    engine::GameObject* rig = nullptr;
};

}  // namespace game::testing
