/*
 * Drives the main menu through a real SDL window and event queue to check the region of
 * player-made missions. The fixture loads content and game data, installs a mission set, opens the
 * MainMenu scene and closes the popup it starts with. Tests then push mouse and key events, run
 * host frames so the menu takes them in, and read the outcome from scene objects, the navigator
 * and the game controller. Preferences, the installed mission set and the controller are shared by
 * the whole process, so setup clears the first and teardown empties the second.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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
#include "game/data/custom_missions.h"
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

/// The main menu in a hidden SDL window with the sample player-made mission and a broken one installed,
/// for a player who has been through the tutorials, clicked with SDL mouse events as a player's mouse
/// makes them. The null renderer stands in for OpenGL.
class CustomRegionInWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a display, SDL is pointed to its offscreen driver. This must happen before the
        // window opens, and the final 0 keeps a driver that the environment already names.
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
        // A skip leaves SetUp here with engine and host still empty. TearDown runs all the same,
        // and resetting an empty pointer does nothing.
        if (platform == nullptr) {
            GTEST_SKIP() << "no SDL window can open here, so no SDL input arrives: " << error;
        }
        // Taken before the platform is moved into the host, which owns it from then on; the
        // pointer is good only while the host lives.
        window = platform.get();
        engine::Log::setConsoleEnabled(false);
        auto& registry = engine::content::ComponentRegistry::instance();
        engine::registerEngineComponents(registry);
        registerGameComponents(registry);
        engine::io::Preferences& preferences = engine::io::Preferences::shared();
        preferences.deleteAll();
        // Written after deleteAll, which would wipe these entries, and before the menu scene
        // loads.
        preferences.setString("TutorialCompleted", "0-MainMissions-0");
        for (const char* tutorial :
             {"MainMenuMissionsTutorial", "MainMenuWeaponPanelTutorial", "MainMenuReqCompleteTutorial",
              "MainMenuSideButtonTutorial", "MainMenuSideMissionsTutorial", "MainMenuInfoPanelTutorial",
              "MainMenuChallengingTutorial"}) {
            preferences.setInt(tutorial, 9);
        }
        engine = std::make_unique<engine::Engine>();
        engine::content::installContent(*engine, STILLSHOT_ASSETS);
        GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, data.path()));
        host = std::make_unique<hosts::desktop::DesktopHost>(
            *engine, std::move(platform), std::make_unique<hosts::desktop::NullRenderer>());
        host->setFixedStep(1.0f / 60.0f);
        GlobalGameController::Instance();
        // Runs at most 1800 frames, 30 seconds of game time at the fixed step, and stops early
        // once the data is in. The assertion below tells success from running out of time.
        for (int i = 0; i < 60 * 30 && !GlobalGameController::Instance()->isDataLoadedFromFiles(); ++i) {
            host->runFrames(1);
        }
        ASSERT_TRUE(GlobalGameController::Instance()->isDataLoadedFromFiles());
        CustomMissionSet set = CustomMissions::read(
            std::filesystem::path(STILLSHOT_ASSETS) / ".." / "docs" / "sample-missions",
            [](const std::filesystem::path&, const std::string&) { return std::vector<std::string>(); }, {});
        // The tests rely on this count: the one sound mission becomes "Mission 1" and the broken
        // entry added next becomes "Mission 2".
        ASSERT_EQ(set.missions.size(), 1u);
        set.broken.push_back({"Lost-Pier", "scenes/Lost-Pier.scene.json: file not found"});
        CustomMissions::install(std::move(set));
        ASSERT_TRUE(engine->loadScene("MainMenu"));
        // Pumping first brings waiting system events into SDL's queue, so the flush drops them too
        // and stray window or mouse events do not mix with those the tests push.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // Forty frames are two thirds of a second, which gives the reward popup time to open
        // before Escape is sent.
        host->runFrames(40);
        // The day's reward is left for later, as Esc leaves it.
        key(SDLK_ESCAPE);
        ASSERT_EQ(navigator().topPopupName(), "");
    }
    void TearDown() override {
        // The host goes first because it was built on a reference to the engine. Emptying the
        // mission set keeps this test's missions out of the next one in the same process.
        host.reset();
        engine.reset();
        CustomMissions::install({});
        engine::sdk::Services::shutdown();
    }

    /// A left click, down and up, on the centre of a widget of the menu.
    void click(const std::string& path) {
        engine::GameObject* widget = engine->activeScene().find(path);
        // A failed assertion here returns from this helper only; the test that called it carries
        // on with the failure recorded.
        ASSERT_NE(widget, nullptr) << path;
        ASSERT_TRUE(widget->activeInHierarchy()) << path << " is hidden";
        const engine::ui::Rect rect = engine::ui::RectTransform::require(*widget).screenRect();
        // SDL mouse events carry window coordinates, so the widget's centre on the screen has to
        // be converted first.
        const glm::vec2 at = window->toWindow(rect.center());
        // Press and release each get a frame of their own, so the menu sees two separate steps as
        // with a real mouse.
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
        // One more frame lets whatever the click set off show up before the test reads it.
        host->runFrames(1);
    }
    // Sends a key down and then up, a frame apart, addressed to the test window like the mouse
    // events.
    void key(SDL_Keycode code) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.windowID = window->windowId();
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = code;
            e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
            SDL_PushEvent(&e);
            host->runFrames(1);
        }
    }
    // A missing object counts as hidden, and so does one whose parent is inactive.
    bool shown(const std::string& path) {
        engine::GameObject* object = engine->activeScene().find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    // The path must lead to an existing object with a Text, as the result is used straight away.
    std::string text(const std::string& path) {
        return engine->activeScene().find(path)->getComponent<engine::ui::Text>()->text();
    }
    MainMenuUINavigator& navigator() { return *MainMenuUINavigator::Instance(); }
    GlobalGameController& controller() { return *GlobalGameController::Instance(); }

    // The data folder outlives the engine, whose objects write to it as they go.
    test_support::TempFolder data;
    // Members are destroyed in reverse order, so the host goes before the engine it refers to even
    // without TearDown.
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<hosts::desktop::DesktopHost> host;
    hosts::desktop::SdlPlatform* window = nullptr;
};

// Mission cells below this path are numbered from 1, sound missions before broken ones.
constexpr const char* kChain = "Menu Canvas/Missions Menu/Chains/Custom/View/Viewport/Content/";

TEST_F(CustomRegionInWindow, the_custom_region_follows_the_regions_and_only_its_sound_mission_starts) {
    click("Menu Canvas/Main Menu/Buttons/Play");
    click("Menu Canvas/Status Menu/Missions");
    ASSERT_EQ(navigator().currentWindowName(), "Missions Menu");
    // Three presses step past the regions ahead of it and land on the custom one.
    for (int i = 0; i < 3; ++i) {
        click("Menu Canvas/Missions Menu/Region/Next Region");
    }
    ASSERT_EQ(text("Menu Canvas/Missions Menu/Region/Name"), "Custom");
    EXPECT_FALSE(shown("Menu Canvas/Missions Menu/Chains/Region 3"));
    // Nothing in the region has been clicked yet, so the sound mission is selected on arrival.
    EXPECT_EQ(text("Menu Canvas/Missions Menu/Info Panel/Name"), "Harbour Watch");

    click(std::string(kChain) + "Mission 2");
    ASSERT_EQ(navigator().topPopupName(), "InfoPopUp");
    EXPECT_EQ(text("Popup Canvas/InfoPopUp/Window/Heading"), "Mission Broken");
    click("Popup Canvas/InfoPopUp/Window/Yes");
    // The key is still that of the mission selected before the click on the broken cell.
    EXPECT_EQ(controller().selectedLevelKey(), "Harbour-Watch") << "a broken mission is never picked";

    click(std::string(kChain) + "Mission 1");
    // With no energy, Start opens the Energy popup instead of loading the mission, so the test
    // stays in the menu scene.
    controller().forceSetEnergy(0);
    click("Menu Canvas/Missions Menu/Info Panel/Start Button");
    EXPECT_EQ(navigator().topPopupName(), "Energy") << "a player-made mission takes energy as any other";
    EXPECT_EQ(engine->activeScene().name(), "MainMenu");
}

TEST_F(CustomRegionInWindow, a_custom_region_of_broken_missions_offers_nothing_to_start) {
    CustomMissionSet broken;
    broken.broken.push_back({"Lost-Pier", "scenes/Lost-Pier.scene.json: file not found"});
    CustomMissions::install(std::move(broken));
    // The scene is loaded again because the menu from SetUp was made with the earlier set; it then
    // needs the same wait and Escape.
    ASSERT_TRUE(engine->loadScene("MainMenu"));
    host->runFrames(40);
    key(SDLK_ESCAPE);
    click("Menu Canvas/Main Menu/Buttons/Play");
    click("Menu Canvas/Status Menu/Missions");
    for (int i = 0; i < 3; ++i) {
        click("Menu Canvas/Missions Menu/Region/Next Region");
    }
    ASSERT_EQ(text("Menu Canvas/Missions Menu/Region/Name"), "Custom");
    EXPECT_FALSE(shown("Menu Canvas/Missions Menu/Info Panel/Start Button"));
    EXPECT_EQ(text("Menu Canvas/Missions Menu/Info Panel/Name"), "");
    // With no sound mission ahead of it, the broken one now takes the first cell.
    click(std::string(kChain) + "Mission 1");
    EXPECT_EQ(text("Popup Canvas/InfoPopUp/Window/Heading"), "Mission Broken");
}

}  // namespace
}  // namespace game
