/*
 * Tests the popup offered when a mission needs more energy: what it shows, the gold refill, the
 * rewarded video and the way back. Each test sets the player's energy or gold on the global
 * controller, shows the popup, presses one of its buttons and reads the result from the controller
 * and the two popups. Refusals and rewards are reported through a separate info popup, which the
 * fixture wires into the energy popup. The controller, the event system, the preferences and the
 * reward sink are shared state, so tests set what they depend on.
 */
#include "game/menus/energy_consumed_ui.h"

#include <gtest/gtest.h>

#include "engine/io/preferences.h"
#include "engine/ui/event_system.h"
#include "game/menus/info_pop_up.h"
#include "game/menus/selected_button_manager.h"
#include "game/progression/global_energy_handler.h"
#include "game/services/game_factory.h"
#include "game/services/reward_sink.h"
#include "tests/game/menus/menus_world.h"

namespace game {
namespace {

using testing::MenusWorld;

/// The main menu's energy popup with its info popup, over a booted game with the first mission
/// selected.
class EnergyPopupTest : public ::testing::Test {
protected:
    // The mission is selected first, since the popup's required energy comes from it. Both roots
    // stay inactive while their labels are wired, so neither component comes to life with fields
    // still unset.
    void SetUp() override {
        ASSERT_TRUE(world.boot());
        world.controller().SetThisLevel("0-MainMissions-0");
        ASSERT_TRUE(world.controller().selectedLevel);

        engine::GameObject& infoRoot = world.child("InfoPopUp");
        infoRoot.setActive(false);
        info = &infoRoot.addComponent<InfoPopUp>();
        info->headingLbl = &world.text("Heading", &infoRoot);
        info->messageLbl = &world.text("Message", &infoRoot);

        engine::GameObject& root = world.child("EnergyPopup");
        root.setActive(false);
        popup = &root.addComponent<EnergyConsumedUI>();
        popup->timer = &world.text("Timer", &root);
        popup->energyRequired = &world.text("Required", &root);
        // The same object as info, so a test can read there what the energy popup reported.
        popup->infoPop = info;
    }

    MenusWorld world;
    InfoPopUp* info = nullptr;
    EnergyConsumedUI* popup = nullptr;
};

TEST_F(EnergyPopupTest, shows_the_energy_the_mission_needs_and_the_time_to_the_next_point) {
    // Taken from the mission and not written as a number, so the test holds if the mission's
    // requirement changes.
    const int required = *world.controller().selectedLevel->Requirements().reqEnergy;
    world.controller().forceSetEnergy(3);
    GlobalEnergyHandler::Instance()->checkEnergy();
    popup->show();
    world.host.runFrames(1);
    EXPECT_EQ(popup->energyRequired->text(), std::to_string(required) + " REQUIRED");
    EXPECT_TRUE(popup->timer->gameObject().activeSelf());
    // Only the length and the minutes are compared, because the seconds left depend on when the
    // label is read.
    const std::string shown = popup->timer->text();
    ASSERT_EQ(shown.size(), 5u) << shown;
    EXPECT_EQ(shown.substr(0, 3), "00:") << "a point comes within the minute";

    // 10 is what a refill brings the player to. With nothing left to wait for, the timer is hidden
    // and its text is also reset, so no old countdown remains in it.
    world.controller().forceSetEnergy(10);
    world.host.runFrames(1);
    EXPECT_FALSE(popup->timer->gameObject().activeSelf());
    EXPECT_EQ(popup->timer->text(), "00:00");
}

TEST_F(EnergyPopupTest, a_refill_costs_five_gold_and_is_refused_below) {
    struct Case {
        int gold;
        int energyAfter;
        int goldAfter;
        bool refused;
    };
    // Either side of the price: 4 gold is refused and leaves energy at 2, while 5 gold is spent
    // down to 0 and fills energy to 10.
    for (const Case& c : {Case{4, 2, 4, true}, Case{5, 10, 0, false}}) {
        SCOPED_TRACE(c.gold);
        // The controller's setGold adds its argument to the balance, so the difference is passed.
        // In the second case the player has 4 and needs 5, so it passes 1.
        world.controller().setGold(c.gold - world.controller().getGold());
        world.controller().forceSetEnergy(2);
        // The refused first case leaves the info popup open. Without hiding it, the second case
        // would find it showing and fail.
        info->hide();
        popup->show();
        popup->buyEnergyPressed();
        EXPECT_EQ(world.controller().getCurrentEnergy(), c.energyAfter);
        EXPECT_EQ(world.controller().getGold(), c.goldAfter);
        EXPECT_EQ(info->isShowing(), c.refused);
        EXPECT_EQ(popup->isShowing(), c.refused) << "a refill closes the popup, a refusal keeps it";
        if (c.refused) {
            EXPECT_EQ(info->headingLbl->text(), "BUY GOLD");
            EXPECT_EQ(info->messageLbl->text(), "You do not have enough gold for this transaction");
        }
    }
}

TEST_F(EnergyPopupTest, without_an_ad_the_video_button_says_sorry_and_back_reselects_the_remembered_button) {
    world.controller().forceSetEnergy(2);
    SelectedButtonManager& manager = world.child("Buttons").addComponent<SelectedButtonManager>();
    engine::ui::Button& remembered = world.button("Missions");
    manager.theCurrentButton = &remembered;

    popup->show();
    popup->watchVideoButtonPressed();
    EXPECT_EQ(world.controller().getCurrentEnergy(), 2);
    EXPECT_TRUE(info->isShowing());
    EXPECT_EQ(info->headingLbl->text(), "SORRY");
    EXPECT_EQ(info->messageLbl->text(), "No Ads Available Right Now");

    // The selection is cleared first, so the remembered button can only end up selected through
    // the back button.
    engine::ui::EventSystem::current().setSelectedGameObject(nullptr);
    popup->backButtonPressed();
    EXPECT_FALSE(popup->isShowing());
    EXPECT_TRUE(remembered.isSelected());
}

TEST_F(EnergyPopupTest, a_rewarded_ad_gives_one_energy_point_as_soon_as_it_starts) {
    // The sink tells the reward code which controller to pay. It is installed statically, so it is
    // emptied at the end of the test and later tests do not inherit it.
    RewardSink::install([] { return GlobalGameController::Instance(); });
    // The consent is stored before the factory is asked for below, so that it is there when the ad
    // services start.
    engine::io::Preferences::shared().setString(QuorvanePackage::GameFactory::GDPR_SAVE_KEY, "True");
    QuorvanePackage::GameFactory::Instance();
    // An ad takes time to become available, so frames run until one is, for at most 30 seconds.
    ASSERT_TRUE(world.host.runUntil(
        [] { return QuorvanePackage::GameFactory::Instance()->AdsHandler()->IsRewardedVideoAvailable(); },
        30.0f));
    world.controller().forceSetEnergy(2);
    popup->show();
    popup->watchVideoButtonPressed();
    // Checked with no frame run after the press, which shows that the point, from 2 to 3, does not
    // wait for the video to end.
    EXPECT_EQ(world.controller().getCurrentEnergy(), 3);
    EXPECT_FALSE(popup->isShowing());
    EXPECT_TRUE(info->isShowing());
    EXPECT_EQ(info->headingLbl->text(), "GOOD");
    EXPECT_EQ(info->messageLbl->text(), "You have earned one energy points!");
    RewardSink::install({});
}

}  // namespace
}  // namespace game
