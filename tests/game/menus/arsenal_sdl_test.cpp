#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/sdk/services.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/rect_transform.h"
#include "game/data/global_data_handler.h"
#include "game/progression/global_game_controller.h"
#include "game/setup/game_setup.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/null_renderer.h"
#include "hosts/desktop/sdl_platform.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

/// The arsenal of the showroom in a hidden SDL window, clicked with SDL mouse events as a player's
/// mouse makes them. The null renderer stands in for OpenGL.
class ArsenalInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        hosts::desktop::WindowOptions options;
        options.size = {1280, 720};
        options.hidden = true;
        std::string error;
        std::unique_ptr<hosts::desktop::SdlPlatform> platform =
            hosts::desktop::SdlPlatform::open(options, error);
        if (platform == nullptr) {
            GTEST_SKIP() << "no SDL window can open here, so no SDL input arrives: " << error;
        }
        window = platform.get();
        engine::Log::setConsoleEnabled(false);
        auto& registry = engine::content::ComponentRegistry::instance();
        engine::registerEngineComponents(registry);
        registerGameComponents(registry);
        engine::io::Preferences::shared().deleteAll();
        engine = std::make_unique<engine::Engine>();
        engine::content::installContent(*engine, STILLSHOT_ASSETS);
        GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, data.path()));
        host = std::make_unique<hosts::desktop::DesktopHost>(
            *engine, std::move(platform), std::make_unique<hosts::desktop::NullRenderer>());
        host->setFixedStep(1.0f / 60.0f);
        GlobalGameController::Instance();
        for (int i = 0; i < 60 * 30 && !GlobalGameController::Instance()->isDataLoadedFromFiles(); ++i) {
            host->runFrames(1);
        }
        ASSERT_TRUE(GlobalGameController::Instance()->isDataLoadedFromFiles());
        ASSERT_TRUE(engine->loadScene("Showroom"));
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        host->runFrames(1);
        engine->activeScene().find("ArsenalShowcase")->setActive(true);
        arsenal = engine->activeScene().find("Menu Canvas/Status Menu - Arsenal");
        arsenal->getComponent<engine::ui::MenuScreen>()->show();
        host->runFrames(2);
    }
    void TearDown() override {
        host.reset();
        engine.reset();
        engine::sdk::Services::shutdown();
    }

    /// A left click, down and up, on the centre of a widget of the arsenal.
    void click(const std::string& path) {
        engine::Transform* widget = arsenal->transform().find(path);
        ASSERT_NE(widget, nullptr) << path;
        const engine::ui::Rect rect = engine::ui::RectTransform::require(widget->gameObject()).screenRect();
        const glm::vec2 at = window->toWindow(rect.center());
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = window->windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
            SDL_PushEvent(&e);
            host->runFrames(1);
        }
        host->runFrames(1);
    }
    bool shown(const std::string& path) { return arsenal->transform().find(path)->gameObject().activeSelf(); }
    GlobalGameController& controller() { return *GlobalGameController::Instance(); }

    // The data folder outlives the engine, whose objects write to it as they go.
    test_support::TempFolder data;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<hosts::desktop::DesktopHost> host;
    hosts::desktop::SdlPlatform* window = nullptr;
    engine::GameObject* arsenal = nullptr;
};

TEST_F(ArsenalInWindow, a_player_clicks_a_rifle_buys_it_with_gold_after_saying_yes_and_equips_it) {
    click("Weapons/SV-98");
    ASSERT_TRUE(shown("MixButton"));
    click("MixButton/Gold");
    ASSERT_TRUE(shown("ConfirmWindow")) << "the question shows over the arsenal";
    click("ConfirmWindow/Window/Yes");
    EXPECT_FALSE(shown("ConfirmWindow"));
    EXPECT_FALSE(controller().isWeaponOwned("SV-98")) << "10 gold does not buy a 60 gold rifle";

    controller().setGold(60);
    click("MixButton/Gold");
    click("ConfirmWindow/Window/Yes");
    EXPECT_TRUE(controller().isWeaponOwned("SV-98"));
    EXPECT_EQ(controller().getGold(), 10);
    EXPECT_EQ(controller().getMoney(), 1000);
    ASSERT_TRUE(shown("Equip"));
    click("Equip");
    EXPECT_EQ(controller().equippedWeaponKey, "SV-98");
    EXPECT_TRUE(shown("Equipped"));
}

}  // namespace
}  // namespace game
