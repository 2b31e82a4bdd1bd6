/*
 * Tests the main menu as the shipped scenes build it, together with the cell that compares one
 * mission requirement with the player's figure. The fixture prepares preferences and a temporary
 * data folder, starts the intro scene and waits until the game reaches the menu by itself. Tests
 * then drive the navigator by operation name or its back button, and read the current window, the
 * popup on top and the objects found in the scene. Preferences, the data handler and the
 * controllers are global, so the set-up clears or redirects them before the engine loads anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/automation/key_input.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/preferences.h"
#include "engine/scene/camera.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_line.h"
#include "game/data/global_data_handler.h"
#include "game/data/level_model.h"
#include "game/menus/main_menu_ui_navigator.h"
#include "game/menus/mission_menu_region_ui.h"
#include "game/menus/requirements_cell.h"
#include "game/progression/global_game_controller.h"
#include "game/setup/game_setup.h"
#include "tests/game/menus/menus_world.h"

namespace game {
namespace {

// The cell shows the required figure, not the player's, and InitValues returns whether it is met.
// The tick and the warning must agree with that result and be opposite to each other.
TEST(RequirementsCell, shows_the_required_figure_and_meets_it_by_the_better_side) {
    struct Case {
        float required;
        float current;
        const char* modifier;
        const char* appender;
        bool lowerIsBetter;
        const char* shown;
        bool met;
    };
    // N0 groups thousands (1,250), P1 multiplies by 100 and adds a percent sign (0.42 becomes 42.0
    // %), and F1 keeps one decimal (3.12 becomes 3.1). The appended unit follows the formatted
    // number. With lowerIsBetter the comparison turns round: 3.2 against a required 3.12 fails,
    // 3.12 against 3.2 passes.
    const Case cases[] = {
        {40, 60, "N0", "", false, "40", true},
        {1250, 1250, "N0", "m", false, "1,250m", true},  // equal counts as met
        {0.42f, 0.4f, "P1", "", false, "42.0 %", false},
        {3.12f, 3.2f, "F1", "s", true, "3.1s", false},  // a slower reload than asked fails
        {3.2f, 3.12f, "F1", "s", true, "3.2s", true},
        {7, 6, "N0", "x", false, "7x", false},
    };
    testing::MenusWorld world;
    engine::GameObject& row = world.child("Row");
    RequirementsCell& cell = row.addComponent<RequirementsCell>();
    cell.reqValue = &world.text("Value", &row);
    cell.tick = &world.child("Tick", &row);
    cell.warningSign = &world.child("Warning", &row).addComponent<engine::ui::Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(cell.InitValues(c.required, c.current, c.modifier, c.appender, c.lowerIsBetter), c.met);
        EXPECT_EQ(cell.reqValue->text(), c.shown);
        EXPECT_EQ(cell.tick->activeSelf(), c.met);
        EXPECT_EQ(cell.warningSign->gameObject().activeSelf(), !c.met);
    }
}

/// The shipped main menu, reached by the game's own start-up on a fresh save whose player has answered
/// the consent, finished the tutorial mission and the menu tutorials, and claimed every daily reward.
class MainMenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Both registries must be filled before a scene loads, since the scene's objects are built
        // from registered components.
        engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
        registerGameComponents(engine::content::ComponentRegistry::instance());
        engine::Log::setConsoleEnabled(false);
        engine::io::Preferences& preferences = engine::io::Preferences::shared();
        // Preferences are shared by the whole process, so values left by an earlier test are wiped
        // before this player's own are written. The key input is reset for the same reason.
        preferences.deleteAll();
        engine::automation::KeyInput::reset();
        // A fixed seed keeps each run the same.
        engine::Random::seed(3);
        preferences.setString("GDPR_Consent", "True");
        preferences.setString("TutorialCompleted", "0-MainMissions-0");
        // Every daily reward is behind the player, so no reward window opens over the menu.
        preferences.setInt("CurrentDay", 7);
        for (const char* key :
             {"MainMenuMissionsTutorial", "MainMenuWeaponPanelTutorial", "MainMenuReqCompleteTutorial",
              "MainMenuSideButtonTutorial", "MainMenuSideMissionsTutorial", "MainMenuInfoPanelTutorial",
              "MainMenuChallengingTutorial"}) {
            preferences.setInt(key, 9);
        }
        engine = std::make_unique<engine::Engine>();
        host = std::make_unique<engine::FixedStepRunner>(*engine, 1.0f / 60.0f);
        engine::content::installContent(*engine, STILLSHOT_ASSETS);
        // Saves go to the temporary folder while content still comes from the assets. This has to
        // come before the first scene, or the game would already have opened its usual save.
        GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, data.path()));
        ASSERT_TRUE(engine->loadScene("IntroScene"));
        // The game moves from the intro to the menu by itself; the limit of 60 seconds turns a
        // stuck start-up into a failure instead of an endless loop.
        ASSERT_TRUE(host->runUntil([this] { return engine->activeScene().name() == "MainMenu"; }, 60.0f));
        host->runFrames(2);
        navigator = MainMenuUINavigator::Instance();
        ASSERT_NE(navigator, nullptr);
    }

    // The data folder outlives the engine, whose objects write to it as they go.
    test_support::TempFolder data;
    std::unique_ptr<engine::Engine> engine;
    // Declared after the engine because it refers to it: members are destroyed in reverse order,
    // so the runner goes first, then the engine, then the folder.
    std::unique_ptr<engine::FixedStepRunner> host;
    // Belongs to the menu loaded in SetUp. A test that loads the scene again has to ask Instance()
    // for the new one.
    MainMenuUINavigator* navigator = nullptr;
};

TEST_F(MainMenuScene, the_chain_line_runs_through_every_button_where_it_is_drawn) {
    // Three contracts cleared: the chain has cleared, current and locked buttons, zigzagging.
    GlobalDataHandler& store = *GlobalDataHandler::Instance();
    // Missions 0 to 2 are stored as cleared and 3 as unlocked; nothing is stored for 4, which must
    // therefore come out locked.
    for (int i = 0; i < 4; ++i) {
        LevelModel model;
        model.status = i < 3 ? LevelLockState::Cleared : LevelLockState::Unlocked;
        model.levelNumber = std::to_string(i);
        store.SetMissionTypeLockStatus(*store.getLevelForKey("0-MainMissions-" + std::to_string(i)), model);
    }
    // The menu is loaded again so that its buttons are built from the statuses just stored.
    engine->loadScene("MainMenu");
    host->runFrames(2);
    MainMenuUINavigator::Instance()->missionsButtonPressed();
    // Lets the window's opening finish, since the points are compared where they end up on screen.
    host->runGameSeconds(2.5f);

    auto* chain =
        engine->find("Menu Canvas/Missions Menu/Chains/Region 1")->getComponent<MissionMenuRegionUi>();
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->m_allMissionButtons.size(), 10u);
    const std::vector<glm::vec2> line = chain->uiLineRenderer->screenPoints();
    // One line point for each button, in the same order, which the loop below relies on when it
    // pairs them by index.
    ASSERT_EQ(line.size(), chain->m_allMissionButtons.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        const MissionButtons& button = *chain->m_allMissionButtons[i];
        // The centre of the circle in screen space, the space the line's points are in, so layout
        // and scaling count on both sides. The match must be within one pixel.
        const glm::vec2 circle = button.bottomCircle->screenPoint({0.5f, 0.5f});
        EXPECT_LT(glm::length(line[i] - circle), 1.0f) << "mission " << i + 1;
    }
    EXPECT_EQ(chain->m_allMissionButtons[2]->lockState, LevelLockState::Cleared);
    EXPECT_EQ(chain->m_allMissionButtons[3]->lockState, LevelLockState::Unlocked);
    EXPECT_TRUE(chain->m_allMissionButtons[3]->arrowSign->activeSelf());
    EXPECT_EQ(chain->m_allMissionButtons[4]->lockState, LevelLockState::Locked);
}

// The level last shown is kept in the "lvl" preference and compared with the player's level. Going
// from 1 to 3 in one gain opens one popup, not two, and stores 3; the second check then finds both
// equal and opens nothing.
TEST_F(MainMenuScene, a_level_up_is_shown_once_for_the_level_reached) {
    EXPECT_EQ(engine::io::Preferences::shared().getInt("lvl", 0), 1) << "the first menu stores the level";
    GlobalGameController& controller = *GlobalGameController::Instance();
    controller.addToXp(941);  // level 3
    ASSERT_EQ(controller.getCurrentLevel(), 3);
    navigator->checkAndShowOrSetLevelUp();
    EXPECT_EQ(navigator->topPopupName(), "Level Up");
    EXPECT_EQ(engine::io::Preferences::shared().getInt("lvl", 0), 3);
    // The back key must close the popup and nothing else has to be pressed, so the next check
    // starts with no popup on top.
    navigator->backKeyPressed();
    EXPECT_EQ(navigator->topPopupName(), "");
    navigator->checkAndShowOrSetLevelUp();
    EXPECT_EQ(navigator->topPopupName(), "") << "shown once";
}

TEST_F(MainMenuScene, the_history_keeps_one_step_back_from_each_window) {
    struct Step {
        const char* operation;  ///< a navigator operation, or "back"
        const char* window;     ///< the window it leads to
    };
    // The steps run in order, each from the window the last one left. Back retraces the route and
    // not a fixed parent: Vehicles Menu returns to Status Menu when opened from there, and to
    // Missions Menu when opened from that.
    const Step steps[] = {
        {"playButtonPressed", "Status Menu"},
        {"vehiclesButtonPressed", "Vehicles Menu"},
        {"back", "Status Menu"},
        {"back", "Main Menu"},
        {"back", "Main Menu"},  // nothing before the title menu
        {"playButtonPressed", "Status Menu"},
        {"missionsButtonPressed", "Missions Menu"},
        {"back", "Status Menu"},
        {"missionsButtonPressed", "Missions Menu"},
        {"vehiclesButtonPressed", "Vehicles Menu"},
        {"back", "Missions Menu"},  // one step, to where the player came from
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.operation) + " to " + s.window);
        // "back" is a word of this table and not an operation, so it is sent to the top bar's
        // button instead of runOperation.
        if (std::string(s.operation) == "back") {
            navigator->topBarBackButtonPressed();
        } else {
            EXPECT_TRUE(navigator->runOperation(s.operation));
        }
        EXPECT_EQ(navigator->currentWindowName(), s.window);
        // The title menu has nothing to go back to, so the top bar is hidden there and shown on
        // the other windows.
        EXPECT_EQ(navigator->topbarGC->activeSelf(), std::string(s.window) != "Main Menu");
        // An object counts as on screen when find() returns it. The sum catches a window left open
        // underneath the current one, which the name alone would not show.
        int shown = 0;
        for (const char* name :
             {"Main Menu", "Status Menu", "Vehicles Menu", "Missions Menu", "SideMissionsMenu"}) {
            shown += engine->find(std::string("Menu Canvas/") + name) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(shown, 1) << "one window on screen at a time";
    }
    // An unknown name must be reported as false, which is what lets the checks above trust a true
    // result.
    EXPECT_FALSE(navigator->runOperation("noSuchButtonPressed"));
}

// Opens the windows one after another and checks that each turns on its own showcase and turns off
// the one before. Returning to Status Menu several times shows that the rifle, the city and the
// view come back after each kind of detour.
TEST_F(MainMenuScene, each_window_shows_its_own_showcase_and_camera) {
    struct Step {
        const char* operation;  ///< a navigator operation, or "back"
        const char* window;
        float fieldOfView;
        bool rifle;    ///< the equipped rifle, ten times life size
        bool arsenal;  ///< the rifle carousel
        bool garage;   ///< the car carousel
        bool car;      ///< the equipped car
        bool city;
    };
    // The view is 30 degrees wide except in the garage and the missions window, which use 60. The
    // upgrade screen is the one that hides the city. Back steps depend on the order of the rows,
    // so a new row must fit the route around it.
    const Step steps[] = {
        {"playButtonPressed", "Status Menu", 30, true, false, false, false, true},
        {"arsenalButtonPressed", "Status Menu - Arsenal", 30, false, true, false, false, true},
        {"back", "Status Menu", 30, true, false, false, false, true},
        {"weaponUpgradesButtonPressed", "Status Menu - Upgrades", 30, true, false, false, false, false},
        {"back", "Status Menu", 30, true, false, false, false, true},
        {"vehiclesButtonPressed", "Vehicles Menu", 30, false, false, false, true, true},
        {"garageButtonPressed", "Vehicles Menu - Garage", 60, false, false, true, false, true},
        {"back", "Vehicles Menu", 30, false, false, false, true, true},
        {"repairButtonPressed", "Vehicles Menu - Repair", 30, false, false, false, true, true},
        {"back", "Vehicles Menu", 30, false, false, false, true, true},
        {"back", "Status Menu", 30, true, false, false, false, true},
        {"missionsButtonPressed", "Missions Menu", 60, false, false, false, false, true},
    };
    const auto shown = [this](const std::string& path) { return engine->find(path) != nullptr; };
    const auto* camera = engine->find("Camera Rig/Main Camera")->getComponent<engine::scene::Camera>();
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.operation) + " to " + s.window);
        if (std::string(s.operation) == "back") {
            navigator->topBarBackButtonPressed();
        } else {
            ASSERT_TRUE(navigator->runOperation(s.operation));
        }
        // One frame lets the camera and the showcases follow the window before they are read.
        host->runFrames(1);
        // Fatal, because every later row starts from this window and would fail for the wrong
        // reason.
        ASSERT_EQ(navigator->currentWindowName(), s.window);
        EXPECT_FLOAT_EQ(camera->fieldOfView, s.fieldOfView);
        // The upgrade screen lifts the rifles off the camera while the camera flies around them.
        EXPECT_EQ(shown("Camera Rig/Main Camera/StatusWeapons/M24") || shown("StatusWeapons/M24"), s.rifle);
        EXPECT_EQ(shown("ArsenalShowcase"), s.arsenal);
        EXPECT_EQ(shown("GarageShowcase"), s.garage);
        EXPECT_EQ(shown("Status Showcase/Status Vehicles/pickup"), s.car);
        EXPECT_EQ(shown("Rooftop/city"), s.city);
    }
    // The last row has the rifle hidden, so the scene itself is asked where the rifles hang. They
    // must be back under the camera after the upgrade screen took them off it.
    EXPECT_NE(engine->activeScene().find("Camera Rig/Main Camera/StatusWeapons"), nullptr)
        << "the rifles ride the camera again";
}

}  // namespace
}  // namespace game
