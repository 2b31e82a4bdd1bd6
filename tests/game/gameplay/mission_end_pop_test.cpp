/*
 * Checks what leaving or restarting from the mission end screen pays, costs and loads. Finished
 * plays a mission to its end, fills the matching screen and notes the balances; a test then
 * presses buttons and compares the balances with those notes. Payment, the double-reward offer and
 * the scene load happen at different moments, so the tests look at the state both right after a
 * press and after game time has passed. Load counts include the load that entered the mission.
 */
#include "game/gameplay/mission_end_pop.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/io/preferences.h"
#include "engine/sdk/house_ads.h"
#include "game/menus/energy_consumed_ui.h"
#include "tests/game/gameplay/screens_world.h"

namespace game {
namespace {

using testing::ScreensWorld;

constexpr const char* kMission = "0-MainMissions-1";
constexpr const char* kTutorial = "0-MainMissions-0";

/// A finished mission whose end screen shows a money reward of 1000 and a head-shot bonus of 150.
struct Finished {
    // The result is set before the screen is activated and filled. The checks are EXPECT because
    // gtest's ASSERT macros return from the function and cannot be used in a constructor, so the
    // body carries on after a failure.
    explicit Finished(const char* levelKey, bool won, bool withAd) {
        EXPECT_TRUE(world.booted);
        if (withAd) {
            EXPECT_TRUE(world.hubWithAnAd());
        }
        world.enterMission(levelKey);
        world.startPlaying();
        world.mission().isGameWin = won;
        screen = won ? &world.success() : &world.fail();
        screen->gameObject().setActive(true);
        if (won) {
            screen->InitTheseValues("Clean shot.", 1000, 150, 0, "3");
        } else {
            screen->InitTheseValues("Target Escaped", 0, 0, 0, "0");
        }
        // The balances are read last, so the differences below hold just what happens after the
        // screen is filled, not what entering the mission changed.
        money = world.controller().getMoney();
        gold = world.controller().getGold();
        xp = world.controller().getCurrentXp();
    }
    int moneyPaid() { return world.controller().getMoney() - money; }
    int goldPaid() { return world.controller().getGold() - gold; }
    int xpPaid() { return world.controller().getCurrentXp() - xp; }
    // Comes from the level's own data rather than from the screen, and counts as 0 when the level
    // names no experience reward.
    int xpReward() { return world.controller().selectedLevel->LevelRewards().levelXpReward.value_or(0); }

    ScreensWorld world;
    // Points to a screen that belongs to the world above and is valid as long as that world is.
    missionEndPop* screen = nullptr;
    int money = 0;
    int gold = 0;
    int xp = 0;
};

TEST(missionEndPop, shows_the_scores_with_thousands_separators_and_pays_them_on_the_way_out) {
    Finished end(kMission, true, false);
    // The total is 1000 + 150 + 0. The comma is for display; the amount paid below is the plain
    // 1150.
    EXPECT_EQ(end.screen->totalScore->text(), "1,150");
    EXPECT_EQ(end.screen->scores->text(), "1,000\n\n150\n\n0");
    EXPECT_EQ(end.screen->goldGiven->text(), "3");
    EXPECT_EQ(end.screen->missionEndLine->text(), "Clean shot.");

    end.screen->nextButton->click();
    EXPECT_EQ(end.moneyPaid(), 1150);
    EXPECT_EQ(end.goldPaid(), 3);
    EXPECT_EQ(end.xpPaid(), end.xpReward());
    // Without this, a level with no experience reward would let the comparison above pass as 0
    // equal to 0.
    EXPECT_GT(end.xpReward(), 0);
    EXPECT_TRUE(end.world.controller().openToMainMenu);
    EXPECT_TRUE(end.screen->xpGiven);
    // The click is answered at once, though the main menu is seconds away.
    EXPECT_FALSE(end.screen->nextButton->isInteractable());
    EXPECT_FALSE(end.screen->restartButton->isInteractable());
    EXPECT_EQ(end.screen->nextButton->getComponentInChildren<engine::ui::Text>()->text(), "LOADING...");

    // Both a second click and a direct call are tried, because the disabled button alone would not
    // stop the call; xpGiven has to.
    end.screen->nextButton->click();
    end.screen->MissionPoints();
    EXPECT_EQ(end.xpPaid(), end.xpReward()) << "experience is paid once per screen";

    // The menu loads about three seconds after the press: not yet at 2.9 s, once by 3.1 s. The
    // second click came at the same game time, so a load started by it would also be counted here.
    end.world.host.runGameSeconds(2.9f);
    EXPECT_EQ(end.world.loads("MainMenu"), 0);
    end.world.host.runGameSeconds(0.2f);
    EXPECT_EQ(end.world.loads("MainMenu"), 1);
}

TEST(missionEndPop, a_lost_mission_pays_nothing_but_its_zero_total) {
    Finished end(kMission, false, false);
    EXPECT_EQ(end.screen->totalScore->text(), "0");
    end.screen->nextButtonPressed();
    EXPECT_EQ(end.moneyPaid(), 0);
    EXPECT_EQ(end.goldPaid(), 0);
    EXPECT_EQ(end.xpPaid(), 0);
}

// Starting from the case that earns the offer, the others each take away one condition: the ad,
// the win, or the level not being the tutorial.
TEST(missionEndPop, the_double_reward_is_offered_once_and_only_for_a_won_mission_that_is_not_the_tutorial) {
    struct Case {
        const char* name;
        const char* levelKey;
        bool won;
        bool withAd;
        bool offered;
    };
    const Case cases[] = {
        {"won with an ad", kMission, true, true, true},
        {"won without an ad", kMission, true, false, false},
        {"lost with an ad", kMission, false, true, false},
        {"tutorial won with an ad", kTutorial, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Finished end(c.levelKey, c.won, c.withAd);
        end.screen->nextButtonPressed();
        InfoPopUp& popup = end.world.popup();
        EXPECT_EQ(popup.isShowing(), c.offered);
        // The flag is set when the offer is made, not when it is answered, which is why closing
        // the popup does not bring it back.
        EXPECT_EQ(end.screen->doubleRewardTriedOnce, c.offered);
        if (!c.offered) {
            EXPECT_EQ(end.moneyPaid(), c.won ? 1150 : 0) << "paid at once";
            continue;
        }
        EXPECT_EQ(popup.headingLbl->text(), "DOUBLE REWARD");
        EXPECT_EQ(popup.messageLbl->text(), "2X your cash earnings by watching a Sponsored Video!");
        EXPECT_EQ(end.moneyPaid(), 0) << "nothing is paid until the player answers";

        // Closed without an answer, the screen pays the plain total on the next press.
        popup.hide();
        end.screen->nextButtonPressed();
        EXPECT_FALSE(popup.isShowing()) << "no second offer on the same screen";
        EXPECT_EQ(end.moneyPaid(), 1150);
    }
}

TEST(missionEndPop, the_tutorial_is_marked_complete_when_its_end_screen_is_left) {
    Finished end(kTutorial, true, false);
    end.screen->nextButtonPressed();
    // The stored value is the level key itself, not a yes or no flag.
    EXPECT_EQ(engine::io::Preferences::shared().getString("TutorialCompleted"), kTutorial);
}

TEST(missionEndPop, accepting_the_double_reward_shows_the_ad_counts_the_total_up_and_pays_it_twice) {
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        Finished end(kMission, true, true);
        end.screen->nextButtonPressed();
        InfoPopUp& popup = end.world.popup();
        (accept ? popup.yesButton : popup.noButton)->click();
        EXPECT_FALSE(popup.isShowing());
        // The money is 2 x 1150 = 2300 when accepted and is paid at the answer, before any game
        // time runs. The number on screen follows later.
        EXPECT_EQ(end.moneyPaid(), accept ? 2300 : 1150);
        EXPECT_EQ(end.goldPaid(), 3) << "the gold is never doubled";
        // A cast to a reference throws if another ad service is installed, so the test cannot
        // quietly check the wrong one.
        auto& ads = dynamic_cast<engine::sdk::HouseAds&>(engine::sdk::Services::ads());
        EXPECT_EQ(ads.showing().has_value(), accept);
        // Gives the total on screen time to finish counting up; a declined offer has to leave the
        // text at 1,150.
        end.world.host.runGameSeconds(2.1f);
        EXPECT_EQ(end.screen->totalScore->text(), accept ? "2,300" : "1,150");
    }
}

// A mission load count of 2 means entered once and restarted once. Declining keeps the energy but
// goes to the main menu. With no energy the player sees the energy popup instead of the question,
// so nothing is loaded or spent.
TEST(missionEndPop, restarting_costs_the_mission_energy_and_needs_enough_of_it) {
    struct Case {
        const char* name;
        int energy;
        bool confirmed;
        int energyAfter;
        int missionLoads;
        int menuLoads;
    };
    // The mission costs 1 energy.
    const Case cases[] = {
        {"enough energy, yes", 5, true, 4, 2, 0},
        {"enough energy, no", 5, false, 5, 1, 1},
        {"no energy", 0, true, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Finished end(kMission, false, false);
        // The expected energies rest on this cost: 5 - 1 = 4 after a confirmed restart.
        ASSERT_EQ(*end.world.controller().selectedLevel->Requirements().reqEnergy, 1);
        end.world.controller().forceSetEnergy(c.energy);
        OtherUiController& screens = end.world.screens();
        end.screen->restartButton->click();
        auto* energyPopup = screens.energyPopup->getComponent<EnergyConsumedUI>();
        ASSERT_NE(energyPopup, nullptr);
        if (c.energy == 0) {
            EXPECT_TRUE(energyPopup->isShowing());
            EXPECT_FALSE(screens.confirmWindow->activeSelf());
        } else {
            EXPECT_FALSE(energyPopup->isShowing());
            ASSERT_TRUE(screens.confirmWindow->activeSelf());
            (c.confirmed ? screens.yesButton : screens.noButton)->click();
        }
        // The choice is followed by one frame before the loads are counted.
        end.world.host.runFrames(1);
        EXPECT_EQ(end.world.controller().getCurrentEnergy(), c.energyAfter);
        EXPECT_EQ(end.world.loads(kMission), c.missionLoads);
        EXPECT_EQ(end.world.loads("MainMenu"), c.menuLoads);
    }
}

TEST(missionEndPop, the_tutorial_restarts_at_once_without_asking) {
    Finished end(kTutorial, false, false);
    // With no energy an ordinary mission would refuse to restart, so the second load shows that
    // the tutorial skips that check as well as the question.
    end.world.controller().forceSetEnergy(0);
    end.screen->restartButtonPressed();
    end.world.host.runFrames(1);
    EXPECT_EQ(end.world.loads(kTutorial), 2);
}

}  // namespace
}  // namespace game
