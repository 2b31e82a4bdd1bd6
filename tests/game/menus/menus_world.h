#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/sdk/services.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/data/global_data_handler.h"
#include "game/menus/register_menus_components.h"
#include "game/progression/global_game_controller.h"
#include "tests/support/temp_folder.h"

namespace game::testing {

/// A headless engine on the installed content (resources and templates) with clean preferences and a
/// canvas to build screens on. `boot()` also loads the game data on a fresh saved state.
class MenusWorld {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    MenusWorld() : host(engine, kFrame) {
        engine::Log::setConsoleEnabled(false);
        engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
        registerMenusComponents(engine::content::ComponentRegistry::instance());
        engine::io::Preferences::shared().deleteAll();
        engine::content::installContent(engine, STILLSHOT_ASSETS);
        GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, data.path()));
        canvas = &engine.createObject("Canvas");
        canvas->addComponent<engine::ui::Canvas>();
    }

    ~MenusWorld() { engine::sdk::Services::shutdown(); }

    /// Loads the game data; false when it did not load in time.
    bool boot() {
        GlobalGameController::Instance();
        return host.runUntil([] { return GlobalGameController::Instance()->isDataLoadedFromFiles(); }, 30.0f);
    }
    GlobalGameController& controller() { return *GlobalGameController::Instance(); }

    /// A child object of the canvas (or of `parent`).
    engine::GameObject& child(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& object = engine.createObject(name);
        object.transform().setParent(&(parent != nullptr ? *parent : *canvas).transform(), false);
        return object;
    }
    engine::ui::Text& text(const std::string& name, engine::GameObject* parent = nullptr) {
        return child(name, parent).addComponent<engine::ui::Text>();
    }
    engine::ui::Button& button(const std::string& name, engine::GameObject* parent = nullptr) {
        return child(name, parent).addComponent<engine::ui::Button>();
    }

    // Declared first so what components write while the engine tears down outlives it.
    test_support::TempFolder data;
    engine::Engine engine;
    engine::FixedStepRunner host;
    engine::GameObject* canvas = nullptr;
};

}  // namespace game::testing
