/*
 * Drives the mission interface on a headless boot of the game and checks what it shows, when it
 * pauses and which scenes it asks for. The tests build their own ScreensWorld, whose constructor
 * wipes the saved preferences and puts the time scale back to 1, so nothing carries over from one
 * world to the next. enterMission leaves the mission waiting behind the start screen, and tests
 * that need it running call startPlaying next. Input goes through button clicks or the
 * controller's own methods, and results are read from active flags, the time scale, preferences
 * and scene load counts.
 */
#include "game/gameplay/other_ui_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/automation/driver.h"
#include "engine/content/templates.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/io/preferences.h"
#include "engine/scene/target_indicator.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/rate_us_counter.h"
#include "tests/game/gameplay/screens_world.h"

namespace game {
namespace {

using testing::ScreensWorld;

constexpr const char* kMission = "0-MainMissions-1";

// An empty reference counts as hidden, so a false result does not tell a missing part from an
// inactive one. The part's own flag is read, not its parents', so a part under a hidden parent can
// still count as showing.
bool showing(const engine::Ref<engine::GameObject>& part) {
    return part && part->activeSelf();
}

TEST(OtherUiController, the_mission_waits_behind_the_start_screen_until_start_is_pressed) {
    ScreensWorld world;
    ASSERT_TRUE(world.booted);
    // The capture has to start before enterMission, because the pause message is logged while the
    // mission is being entered.
    engine::LogCapture log(engine::LogLevel::Debug);
    world.enterMission(kMission);
    OtherUiController& screens = world.screens();
    // The two tag lines are compared with the level's own data and follow it when it changes,
    // while the objective text below is spelled out and has to be edited by hand.
    const LevelInfo info = world.controller().selectedLevel->LevelInfo();
    EXPECT_TRUE(log.has(engine::LogLevel::Debug, "game controller pause is = true"));
    EXPECT_EQ(screens.levelName, kMission);
    EXPECT_EQ(screens.levelTagLineBotbar->text(), info.levelDescription);
    EXPECT_EQ(screens.levelTagLinePauseMenu->text(), info.levelDescription);
    EXPECT_EQ(screens.missionObjectiveScreenText->text(), "KILL THE ROBBER. KEEP THE CLERK ALIVE.");
    EXPECT_FALSE(showing(screens.ingameUI));
    EXPECT_TRUE(world.mission().isPaused);

    // Both values are moved away from what starting might set. A scale of 0.5 is neither the
    // running 1 nor the paused 0, so writing either one would show, and with the indicators hidden
    // first, the last check passes only if starting turns them on.
    engine::Time::setTimeScale(0.5f);
    engine::scene::TargetIndicator::setAllVisible(false);
    world.startPlaying();
    EXPECT_FALSE(world.mission().isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "starting leaves the time scale alone";
    EXPECT_FALSE(showing(screens.topBar));
    EXPECT_FALSE(showing(screens.startMenu));
    EXPECT_TRUE(showing(screens.ingameUI));
    EXPECT_TRUE(engine::scene::TargetIndicator::allVisible());
}

TEST(OtherUiController, pausing_swaps_the_game_interface_for_the_pause_menu_and_back) {
    ScreensWorld world;
    ASSERT_TRUE(world.booted);
    world.enterMission(kMission);
    world.startPlaying();
    OtherUiController& screens = world.screens();
    // No frame runs between a click and the checks after it, so pausing and resuming have to take
    // full effect inside the click itself.
    screens.pauseButton->click();
    EXPECT_TRUE(world.mission().isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(showing(screens.pauseMenu));
    EXPECT_FALSE(showing(screens.ingameUI));
    screens.resumeButton->click();
    EXPECT_FALSE(world.mission().isPaused);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(showing(screens.pauseMenu));
    EXPECT_TRUE(showing(screens.ingameUI));
}

TEST(OtherUiController, restart_and_quit_ask_first_and_only_yes_leaves) {
    struct Case {
        const char* name;
        bool quit;
        bool yes;
        // Totals for the whole case, including the load made by enterMission: 1 means the mission
        // was not loaded again, and 2 means one reload.
        int missionLoads;
        int menuLoads;
    };
    const Case cases[] = {
        {"restart, yes", false, true, 2, 0},
        {"restart, no", false, false, 1, 0},
        {"quit, yes", true, true, 1, 1},
        {"quit, no", true, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh world for each case starts the load counts from zero; sharing one would add the
        // loads of earlier cases to the expected totals.
        ScreensWorld world;
        ASSERT_TRUE(world.booted);
        world.enterMission(kMission);
        world.startPlaying();
        OtherUiController& screens = world.screens();
        screens.pauseButton->click();
        (c.quit ? screens.quitButton : screens.restartButton)->click();
        ASSERT_TRUE(showing(screens.confirmWindow));
        EXPECT_EQ(world.loads(kMission), 1) << "nothing happens before the answer";
        (c.yes ? screens.yesButton : screens.noButton)->click();
        if (!c.yes) {
            EXPECT_FALSE(showing(screens.confirmWindow));
            EXPECT_TRUE(world.mission().isPaused) << "no goes back to the pause menu";
        } else {
            // Pausing had set the scale to 0. Without this reset the next scene would start with
            // its clock stopped.
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        }
        // Gives a load requested by the click a frame to run before the counts are read. For the
        // "no" cases the same frame shows that no late load follows.
        world.host.runFrames(1);
        EXPECT_EQ(world.loads(kMission), c.missionLoads);
        EXPECT_EQ(world.loads("MainMenu"), c.menuLoads);
    }
}

TEST(OtherUiController, every_popup_takes_the_touch_above_the_screen_that_opened_it) {
    struct Case {
        const char* name;
        // Runs after startPlaying and leaves the popup open, without running any frames itself.
        std::function<void(ScreensWorld&)> open;
        // Full path of a button inside the popup, which has to receive a touch aimed at its own
        // centre.
        const char* popupButton;
    };
    // Restarting and quitting ask through the same confirm window, so three of the cases expect
    // this button.
    const char* yes = "UI InGame/ConfirmWindow/Window/Yes";
    const Case cases[] = {
        {"restart on the fail screen",
         [](ScreensWorld& w) {
             w.screens().ShowMissionFailPopup();
             w.fail().restartButton->click();
         },
         yes},
        {"restart on the success screen",
         [](ScreensWorld& w) {
             w.screens().ShowMissionSuccessPopup();
             w.success().restartButton->click();
         },
         yes},
        {"restart on the fail screen without energy",
         [](ScreensWorld& w) {
             // With no energy, the same restart button leads to the energy popup instead of the
             // confirm window.
             w.controller().forceSetEnergy(0);
             w.screens().ShowMissionFailPopup();
             w.fail().restartButton->click();
         },
         "UI InGame/EnergyPopupInGame/Window/Back"},
        {"quit in the pause menu",
         [](ScreensWorld& w) {
             w.screens().pauseButton->click();
             w.screens().quitButton->click();
         },
         yes},
        {"no video in the energy popup over the fail screen",
         [](ScreensWorld& w) {
             // The player answered the ad consent long ago.
             engine::io::Preferences::shared().setString(QuorvanePackage::GameFactory::GDPR_SAVE_KEY, "True");
             w.screens().ShowMissionFailPopup();
             w.screens().topBarAddEnergyPressed();
             // This case stacks three layers: the fail screen, the energy popup over it, and the
             // info popup that has to end up above both.
             w.engine.find("UI InGame/EnergyPopupInGame/Window/WatchVideo")
                 ->getComponent<engine::ui::Button>()
                 ->click();
         },
         "UI InGame/InfoPopUp/Window/Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensWorld world;
        ASSERT_TRUE(world.booted);
        world.enterMission(kMission);
        world.startPlaying();
        c.open(world);
        world.host.runFrames(2);
        engine::GameObject* button = world.engine.find(c.popupButton);
        ASSERT_TRUE(button != nullptr && button->activeInHierarchy());
        // The point (0.5, 0.5) is the middle of the button in its own normalised coordinates, so
        // the aim holds whatever the button's size or place.
        const glm::vec2 centre = engine::ui::RectTransform::require(*button).screenPoint({0.5f, 0.5f});
        // The raycast gives back the one object that would take the touch. It must be the button
        // itself, so a screen lying above the popup fails the test, and so does a child of the
        // button that catches the touch.
        engine::GameObject* hit = engine::ui::EventSystem::current().raycast(centre);
        EXPECT_EQ(hit, button) << "the touch lands on "
                               << (hit != nullptr ? engine::automation::Driver::pathOf(*hit) : "nothing");
    }
}

TEST(OtherUiController, the_briefing_and_the_controls_keep_apart_on_wide_and_on_squarer_screens) {
    ScreensWorld world;
    ASSERT_TRUE(world.booted);
    world.enterMission(kMission);
    // enterMission adds only the mission controller and the mission interface, so the rig with the
    // scope controls is added here. startPlaying is not called, which keeps the briefing on screen
    // together with the controls.
    ASSERT_NE(engine::content::Templates::instantiate("PlayerRig"), nullptr);
    world.host.runFrames(1);
    // Reports a missing path and carries on, so one run names all the missing parts. The two
    // assertions after the lists then stop the test before a null is used.
    const auto find = [&](const char* path) {
        engine::GameObject* object = world.engine.find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    };
    const std::vector<engine::GameObject*> briefing = {find("UI InGame/StartMenu/Objective"),
                                                       find("UI InGame/StartMenu/Start")};
    // The slider's two labels are listed apart from the slider, so a label that runs into its own
    // slider counts as an overlap too.
    const std::vector<engine::GameObject*> controls = {
        &world.screens().pauseButton->gameObject(),        find("PlayerRig/ScopeCanvas/ButtonInfo"),
        find("PlayerRig/ScopeCanvas/MoveStick"),           find("PlayerRig/ScopeCanvas/ZoomSlider"),
        find("PlayerRig/ScopeCanvas/ZoomSlider/MinLabel"), find("PlayerRig/ScopeCanvas/ZoomSlider/MaxLabel"),
        find("PlayerRig/ScopeCanvas/ZoomSliderText"),      find("PlayerRig/ScopeCanvas/AmmoNumber"),
        find("PlayerRig/ScopeCanvas/ButtonShoot"),         find("PlayerRig/ScopeCanvas/ButtonZoom"),
        find("PlayerRig/ScopeCanvas/ButtonSpotter"),       find("PlayerRig/ScopeCanvas/ButtonStable")};
    ASSERT_TRUE(std::find(controls.begin(), controls.end(), nullptr) == controls.end());
    ASSERT_TRUE(std::find(briefing.begin(), briefing.end(), nullptr) == briefing.end());
    const auto rectOf = [](engine::GameObject* object) {
        return engine::ui::RectTransform::require(*object).screenRect();
    };
    // The comparisons are strict, so rectangles that merely share an edge do not overlap. For x
    // spans 0 to 100 and 100 to 200, the test 100 < 100 fails and the result is false.
    const auto overlap = [](const engine::ui::Rect& a, const engine::ui::Rect& b) {
        return a.min.x < b.max().x && b.min.x < a.max().x && a.min.y < b.max().y && b.min.y < a.max().y;
    };
    struct Screen {
        const char* name;
        int width;
        int height;
    };
    // All three sizes are 1080 high, so only the width changes, giving ratios of about 1.78, 2.17
    // and 1.33. The same world is resized rather than rebuilt.
    for (const Screen& screen :
         {Screen{"16:9", 1920, 1080}, Screen{"19.5:9", 2340, 1080}, Screen{"4:3", 1440, 1080}}) {
        SCOPED_TRACE(screen.name);
        engine::Screen::setSize(screen.width, screen.height);
        world.host.runFrames(1);
        const engine::ui::Rect whole{{0.0f, 0.0f}, {float(screen.width), float(screen.height)}};
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const engine::ui::Rect a = rectOf(controls[i]);
            const std::string name = controls[i]->name();
            // For an upright rectangle, two opposite corners inside the screen mean that the whole
            // of it is inside.
            EXPECT_TRUE(whole.contains(a.min) && whole.contains(a.max())) << name << " leaves the screen";
            // Starting at i + 1 takes each pair once and never compares a control with itself: 12
            // controls make 66 pairs per screen size.
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(overlap(a, rectOf(controls[j]))) << name << " covers " << controls[j]->name();
            }
            for (engine::GameObject* part : briefing) {
                EXPECT_FALSE(overlap(a, rectOf(part)))
                    << "the briefing's " << part->name() << " runs over " << name;
            }
        }
    }
}

TEST(OtherUiController, the_rate_us_popup_comes_on_every_third_eligible_win) {
    struct Case {
        const char* name;
        bool neverShow;
        // One entry for each call of ShowRateUsPopup, so the length also sets how many wins are
        // played.
        std::vector<bool> shown;
    };
    const Case cases[] = {
        {"asking allowed", false, {false, false, true, false, false, true, false}},
        {"never show set", true, {false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensWorld world;
        ASSERT_TRUE(world.booted);
        world.enterMission(kMission);
        // Set after the world is built, because the ScreensWorld constructor deletes all
        // preferences.
        if (c.neverShow) {
            engine::io::Preferences::shared().setInt("NeverShowRateUsPopUp", 1);
        }
        OtherUiController& screens = world.screens();
        std::vector<bool> shown;
        std::vector<int> counts;
        for (std::size_t win = 0; win < c.shown.size(); ++win) {
            // Hidden again before each call, so the flag read afterwards belongs to this call
            // alone. Otherwise the popup opened by the third win would still count as shown on the
            // fourth.
            screens.rateUsPopup->setActive(false);
            screens.ShowRateUsPopup();
            shown.push_back(showing(screens.rateUsPopup));
            counts.push_back(engine::io::Preferences::shared().getInt("RateUsPopUP", -1));
        }
        EXPECT_EQ(shown, c.shown);
        // The stored count goes 1, 2 and back to 0 on the call that is due to show the popup, so
        // in seven wins the third and the sixth are due.
        EXPECT_EQ(counts, (std::vector<int>{1, 2, 0, 1, 2, 0, 1})) << "the count cycles either way";
        // The fallback is -1, so reading 0 when asking is allowed means the game itself has stored
        // the flag.
        EXPECT_EQ(engine::io::Preferences::shared().getInt("NeverShowRateUsPopUp", -1), c.neverShow ? 1 : 0);
    }
}

TEST(OtherUiController, the_energy_button_opens_the_energy_popup_with_the_bare_requirement) {
    ScreensWorld world;
    ASSERT_TRUE(world.booted);
    world.enterMission(kMission);
    OtherUiController& screens = world.screens();
    screens.addEnergyButton->click();
    auto* popup = screens.energyPopup->getComponent<engine::ui::MenuScreen>();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isShowing());
    // This path is relative to the popup's own transform, unlike the full paths given to
    // engine.find.
    engine::Transform* required = screens.energyPopup->transform().find("Window/Required");
    ASSERT_NE(required, nullptr);
    EXPECT_EQ(required->gameObject().getComponent<engine::ui::Text>()->text(), "1");
}

}  // namespace
}  // namespace game
