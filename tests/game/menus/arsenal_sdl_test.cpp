/*
 * Plays the arsenal the way a player does, through a hidden SDL window. The helpers push SDL mouse
 * and key events into the queue, the desktop host handles them as it runs frames, and the checks
 * then read the navigator, the visible widgets and the controller's balances. SetUp waits for the
 * game data, loads the main menu and closes the popup that greets the player, and from there every
 * click relies on the menu state left by the one before. Where no SDL window can open, the test is
 * skipped instead of failing.
 */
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
#include "engine/ui/text.h"
#include "game/data/global_data_handler.h"
#include "game/menus/main_menu_ui_navigator.h"
#include "game/progression/global_game_controller.h"
#include "game/setup/game_setup.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/null_renderer.h"
#include "hosts/desktop/sdl_platform.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

/// The main menu in a hidden SDL window, for a player who has been through the tutorials, clicked with
/// SDL mouse events as a player's mouse makes them. The null renderer stands in for OpenGL.
class ArsenalInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // An empty DISPLAY is treated like a missing one.
        if (display == nullptr || *display == '\0') {
            // Has to be set before the platform opens, since SDL chooses its video driver when
            // video starts. The final 0 keeps a driver that the environment already names.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        hosts::desktop::WindowOptions options;
        options.size = {1280, 720};
        options.hidden = true;
        std::string error;
        std::unique_ptr<hosts::desktop::SdlPlatform> platform =
            hosts::desktop::SdlPlatform::open(options, error);
        if (platform == nullptr) {
            // Skipping returns from SetUp at once and the test body does not run. TearDown still
            // does, and resetting the empty host and engine pointers does nothing.
            GTEST_SKIP() << "no SDL window can open here, so no SDL input arrives: " << error;
        }
        // Kept because ownership moves to the host below, while the helpers still need the
        // window's id and coordinate conversion. It is valid until the host is reset.
        window = platform.get();
        engine::Log::setConsoleEnabled(false);
        auto& registry = engine::content::ComponentRegistry::instance();
        engine::registerEngineComponents(registry);
        registerGameComponents(registry);
        engine::io::Preferences& preferences = engine::io::Preferences::shared();
        preferences.deleteAll();
        // The tutorial marks are written after deleteAll, which would erase them, and before the
        // main menu loads and can read them.
        preferences.setString("TutorialCompleted", "0-MainMissions-0");
        for (const char* tutorial :
             {"MainMenuMissionsTutorial", "MainMenuWeaponPanelTutorial", "MainMenuReqCompleteTutorial",
              "MainMenuSideButtonTutorial", "MainMenuSideMissionsTutorial", "MainMenuInfoPanelTutorial",
              "MainMenuChallengingTutorial"}) {
            preferences.setInt(tutorial, 9);
        }
        engine = std::make_unique<engine::Engine>();
        engine::content::installContent(*engine, STILLSHOT_ASSETS);
        // Set before the controller is first asked for, so that its saved data goes to the test's
        // temporary folder.
        GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, data.path()));
        host = std::make_unique<hosts::desktop::DesktopHost>(
            *engine, std::move(platform), std::make_unique<hosts::desktop::NullRenderer>());
        host->setFixedStep(1.0f / 60.0f);
        GlobalGameController::Instance();
        // Stops as soon as the data is in, or after 1800 frames, which is 30 seconds of game time
        // at 60 frames a second. The assertion after the loop tells the two endings apart.
        for (int i = 0; i < 60 * 30 && !GlobalGameController::Instance()->isDataLoadedFromFiles(); ++i) {
            host->runFrames(1);
        }
        ASSERT_TRUE(GlobalGameController::Instance()->isDataLoadedFromFiles());
        ASSERT_TRUE(engine->loadScene("MainMenu"));
        // Pumping first moves pending system events into the queue, so that the flush drops those
        // as well and the menu starts without stray input.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // 40 frames are about two thirds of a second of game time, in which the menu starts and
        // its first popup comes up.
        host->runFrames(40);
        // The day's reward is left for later, as Esc leaves it.
        key(SDLK_ESCAPE);
        // A popup still open here would lie over the menu, so the test body must not start.
        ASSERT_EQ(navigator().topPopupName(), "");
    }
    void TearDown() override {
        // The host was built on the engine and goes first; the services are shut down once both
        // are gone.
        host.reset();
        engine.reset();
        engine::sdk::Services::shutdown();
    }

    /// A left click, down and up, on the centre of a widget of the menu.
    void click(const std::string& path) {
        engine::GameObject* widget = engine->activeScene().find(path);
        // A failed assertion in this helper only returns from the helper, so the calling test goes
        // on to its next line.
        ASSERT_NE(widget, nullptr) << path;
        ASSERT_TRUE(widget->activeInHierarchy()) << path << " is hidden";
        const engine::ui::Rect rect = engine::ui::RectTransform::require(*widget).screenRect();
        // The rectangle is in the engine's screen coordinates, while SDL mouse events carry window
        // coordinates.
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
            // A frame after each event lets the menu see the press and the release in separate
            // frames.
            host->runFrames(1);
        }
        host->runFrames(1);
    }
    void key(SDL_Keycode code) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = window->windowId();
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = code;
            // Derived from the key code so that both fields name the same key, as they do in a
            // real key event.
            e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
            SDL_PushEvent(&e);
            host->runFrames(1);
        }
    }
    // A path that finds nothing counts as hidden, so a mistyped path would satisfy a check for
    // false. Hidden parents count here as well.
    bool shown(const std::string& path) {
        engine::GameObject* object = engine->activeScene().find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // The path must name an existing object with a Text component; unlike shown, this does not
    // check for a missing one.
    std::string text(const std::string& path) {
        return engine->activeScene().find(path)->getComponent<engine::ui::Text>()->text();
    }
    MainMenuUINavigator& navigator() { return *MainMenuUINavigator::Instance(); }
    GlobalGameController& controller() { return *GlobalGameController::Instance(); }

    // The data folder outlives the engine, whose objects write to it as they go.
    test_support::TempFolder data;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<hosts::desktop::DesktopHost> host;
    hosts::desktop::SdlPlatform* window = nullptr;
};

// Ends with a slash so that widget names can be appended directly. It has to be wrapped in
// std::string first, as two character pointers cannot be added.
constexpr const char* kArsenal = "Menu Canvas/Status Menu - Arsenal/";

TEST_F(ArsenalInWindow, a_player_clicks_from_the_title_menu_into_the_arsenal_buys_a_rifle_and_goes_back) {
    click("Menu Canvas/Main Menu/Buttons/Play");
    ASSERT_EQ(navigator().currentWindowName(), "Status Menu");
    click("Menu Canvas/Status Menu/Arsenal");
    ASSERT_EQ(navigator().currentWindowName(), "Status Menu - Arsenal");
    EXPECT_TRUE(shown("ArsenalShowcase")) << "the carousel stands behind the arsenal";
    EXPECT_FALSE(shown("Camera Rig/Main Camera/StatusWeapons")) << "the equipped rifle steps aside";

    click(std::string(kArsenal) + "Weapons/SV-98");
    // The purchase buttons are looked for only after the rifle has been picked from the list.
    ASSERT_TRUE(shown(std::string(kArsenal) + "MixButton"));
    click(std::string(kArsenal) + "MixButton/Gold");
    ASSERT_EQ(navigator().topPopupName(), "Confirm") << "the question shows over the arsenal";
    EXPECT_EQ(text("Popup Canvas/Confirm/Window/Question"), "Are you sure ?");
    click("Popup Canvas/Confirm/Window/Yes");
    // Answering yes closes the question even when the purchase does not go through, so the empty
    // popup name alone says nothing about ownership.
    EXPECT_EQ(navigator().topPopupName(), "");
    EXPECT_FALSE(controller().isWeaponOwned("SV-98")) << "10 gold does not buy a 60 gold rifle";

    // From here on there is gold enough, so the next refusal can come only from the No answer and
    // not from the balance.
    controller().setGold(60);
    click(std::string(kArsenal) + "MixButton/Gold");
    click("Popup Canvas/Confirm/Window/No");
    EXPECT_FALSE(controller().isWeaponOwned("SV-98"));
    click(std::string(kArsenal) + "MixButton/Gold");
    click("Popup Canvas/Confirm/Window/Yes");
    EXPECT_TRUE(controller().isWeaponOwned("SV-98"));
    EXPECT_EQ(controller().getGold(), 10);
    EXPECT_EQ(controller().getMoney(), 1000);
    EXPECT_EQ(text("Menu Canvas/Top Bar/Gold/Amount"), "10");
    // The label groups thousands with a comma, so a balance of 1000 reads "1,000".
    EXPECT_EQ(text("Menu Canvas/Top Bar/Money/Amount"), "1,000");
    ASSERT_TRUE(shown(std::string(kArsenal) + "Equip"));
    // Buying does not equip the rifle by itself in this flow; the equipped key is checked after
    // this separate click.
    click(std::string(kArsenal) + "Equip");
    EXPECT_EQ(controller().equippedWeaponKey, "SV-98");
    EXPECT_TRUE(shown(std::string(kArsenal) + "Equipped"));

    // Back retraces the way in one window at a time: from the arsenal to the status menu, then to
    // the main menu.
    click("Menu Canvas/Top Bar/BackButton");
    ASSERT_EQ(navigator().currentWindowName(), "Status Menu");
    EXPECT_FALSE(shown("ArsenalShowcase"));
    // Since shown also looks at the parents, this proves that StatusWeapons, hidden while the
    // arsenal was open, is active again.
    EXPECT_TRUE(shown("Camera Rig/Main Camera/StatusWeapons/SV-98")) << "the status view shows the new rifle";
    EXPECT_FALSE(shown("Camera Rig/Main Camera/StatusWeapons/M24"));
    click("Menu Canvas/Top Bar/BackButton");
    EXPECT_EQ(navigator().currentWindowName(), "Main Menu");
}

}  // namespace
}  // namespace game
