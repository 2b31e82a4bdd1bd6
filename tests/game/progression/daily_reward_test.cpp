/*
 * Checks the daily reward calendar: when a reward is offered, what a claim pays and saves, and how
 * the calendar moves on, ends and resets. The fixture boots the game data, and buildPanel wires up
 * a small panel with three steps by hand. Progress lives in the shared preferences as CurrentDay
 * and LastRewardShow, so a test that needs a certain day or gap writes them before the panel
 * starts. Claiming and collecting are separate stages: the claim pays and marks the step, and
 * collecting advances the day and closes the window.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/io/files.h"
#include "engine/io/plist_codec.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/progression/daily_reward_ui.h"
#include "game/progression/daily_reward_user_interface.h"
#include "game/progression/rewards_meta.h"
#include "game/progression/time_checker.h"
#include "tests/game/progression/progression_world.h"

namespace game {
namespace {

using engine::WallClock;

RewardMetaAttribute step(const char* name, std::int32_t amount, DailyRewardType type) {
    RewardMetaAttribute s;
    s.rewardName = name;
    s.rewardAmount = amount;
    s.dailyRewardType = type;
    return s;
}

class DailyRewardTest : public testing::ProgressionWorld {
protected:
    // The gap between showings in seconds. The checker and the stored times both use it, so the
    // boundary cases stay in line when it changes.
    static constexpr std::int32_t kDuration = 600;

    void SetUp() override {
        // The base goes first, as booting and building the panel need the engine and host it sets
        // up.
        ProgressionWorld::SetUp();
        controller = &bootToDataLoaded();
    }

    engine::GameObject& child(engine::GameObject& parent, const char* name) {
        engine::GameObject& object = engine->createObject(name);
        object.transform().setParent(&parent.transform(), false);
        engine::ui::RectTransform::require(object);
        return object;
    }

    /// The panel with three steps: 500 cash, 2 gold, 900 cash.
    DailyRewardUserInterface& buildPanel() {
        engine::GameObject& root = engine->createObject("Daily Reward");
        // The root stays inactive while the references are filled in, so the panel comes to life
        // fully wired at the setActive(true) below.
        root.setActive(false);
        engine::ui::RectTransform::require(root);
        auto& steps = root.addComponent<RewardsMeta>();
        steps.rewardMetas = {step("Cash", 500, DailyRewardType::Money),
                             step("Gold Bars", 2, DailyRewardType::Gold),
                             step("Cash", 900, DailyRewardType::Money)};
        // No field hands the checker to the panel; it sits on the same object, and the panel gives
        // it out through getTimeChecker().
        auto& checker = root.addComponent<TimeChecker>();
        checker.rewardShowDayDuration = kDuration;
        auto& panel = root.addComponent<DailyRewardUserInterface>();
        panel.dailyRewards = &steps;

        engine::GameObject& claim = child(root, "Claim Panel");
        panel.panalClaimReward = &claim;
        engine::GameObject& picture = child(claim, "Picture");
        panel.mgClaimReward = &picture.addComponent<engine::ui::Image>();
        // The picture starts with no height, so the first test can see the opening stretch it to
        // full size.
        picture.transform().setLocalScale({1.0f, 0.0f, 1.0f});
        panel.btnClaimReward = &child(claim, "Claim").addComponent<engine::ui::Button>();
        panel.btnClaimRewardClose = &child(claim, "Close").addComponent<engine::ui::Button>();

        engine::GameObject& claimed = child(root, "Claimed Panel");
        panel.panalRewaredClaimed = &claimed;
        panel.textRewardClaimed = &child(claimed, "Name").addComponent<engine::ui::Text>();
        panel.imgRewardClaimed = &child(claimed, "Picture").addComponent<engine::ui::Image>();
        panel.btnRewardClaimed = &child(claimed, "Collect").addComponent<engine::ui::Button>();

        engine::GameObject& list = child(root, "Days");
        // This cell is only a template and is switched off below. The panel makes its own cells
        // from it, one for each step, and gives them out through cells().
        engine::GameObject& cell = child(list, "Cell");
        auto& ui = cell.addComponent<DailyRewardUI>();
        // The Button sits on the cell itself with no field for it; it is reached through
        // DailyRewardUI::button().
        cell.addComponent<engine::ui::Button>();
        ui.textDay = &child(cell, "Day").addComponent<engine::ui::Text>();
        ui.textReward = &child(cell, "Reward").addComponent<engine::ui::Text>();
        ui.imgCurrentDay = &child(cell, "Today");
        ui.glowObject = &child(cell, "Glow");
        cell.setActive(false);
        panel.dailyRewardPrefab = &ui;

        root.setActive(true);
        return panel;
    }

    bool claimPanelShown(const DailyRewardUserInterface& panel) const {
        return panel.panalClaimReward->activeSelf();
    }
    // Stores a last showing in the same local text form that the panel writes. Going through
    // milliseconds keeps fractions of a second in the sum, and a negative value gives a time in
    // the future.
    void storeLastShow(double secondsAgo) {
        const auto at = now() - std::chrono::milliseconds(static_cast<long long>(secondsAgo * 1000));
        engine::io::Preferences::shared().setString(
            "LastRewardShow", DateTimeText::formatLocaleDefault(WallClock::toLocal(at)));
    }

    GlobalGameController* controller = nullptr;
};

TEST_F(DailyRewardTest, the_first_start_offers_day_one_at_once) {
    DailyRewardUserInterface& panel = buildPanel();
    host->runFrames(1);
    EXPECT_TRUE(claimPanelShown(panel));
    EXPECT_FALSE(panel.panalRewaredClaimed->activeSelf());
    // Showing the panel already records the time, before anything is claimed.
    EXPECT_EQ(engine::io::Preferences::shared().getString("LastRewardShow"),
              DateTimeText::formatLocaleDefault(WallClock::toLocal(now())));

    // After 0.6 seconds the opening has finished and the cells are there to be checked.
    host->runRealSeconds(0.6f);
    EXPECT_FLOAT_EQ(panel.mgClaimReward->transform().localScale().y, 1.0f);
    ASSERT_EQ(panel.cells().size(), 3u);
    const DailyRewardUI& first = *panel.cells()[0];
    const DailyRewardUI& second = *panel.cells()[1];
    EXPECT_EQ(first.textDay->text(), "Day : 1");
    EXPECT_EQ(first.textReward->text(), "500 Cash");
    EXPECT_EQ(second.textReward->text(), "2 Gold Bars");
    // Only the current day's cell takes taps and glows; the later ones are shown but locked.
    EXPECT_TRUE(first.button()->interactable());
    EXPECT_TRUE(first.glowObject->activeSelf());
    EXPECT_FALSE(second.button()->interactable());
    EXPECT_FALSE(second.glowObject->activeSelf());
    EXPECT_FALSE(second.imgCurrentDay->activeSelf());
}

TEST_F(DailyRewardTest, a_later_step_waits_for_more_than_the_showing_gap) {
    struct Case {
        double secondsAgo;
        bool offered;
    };
    // The gap must be exceeded, not just reached: 600 seconds is still too early and 601 is
    // enough. A last showing 30 seconds in the future gives no offer either.
    for (const Case& c : {Case{kDuration, false}, Case{kDuration + 1, true}, Case{-30, false}}) {
        // Days count from zero, so 2 is the third and last step. A step is still left, which
        // leaves the gap alone to decide.
        engine::io::Preferences::shared().setInt("CurrentDay", 2);
        storeLastShow(c.secondsAgo);
        DailyRewardUserInterface& panel = buildPanel();
        host->runRealSeconds(0.6f);
        EXPECT_EQ(claimPanelShown(panel), c.offered) << c.secondsAgo << " s after the last showing";
        EXPECT_EQ(panel.cells().size(), c.offered ? 3u : 0u);
        // The frame after destroy lets the old panel go before the next case builds another under
        // the same name.
        engine->destroy(panel.gameObject());
        host->runFrames(1);
    }
    engine::io::Preferences::shared().setString("LastRewardShow", "some day");
    DailyRewardUserInterface& panel = buildPanel();
    host->runFrames(1);
    EXPECT_TRUE(claimPanelShown(panel)) << "an unreadable last showing is long past";
}

TEST_F(DailyRewardTest, claiming_pays_the_step_once_and_collecting_moves_the_calendar_on) {
    DailyRewardUserInterface& panel = buildPanel();
    host->runRealSeconds(0.6f);
    int heard = 0;
    // The event is static and outlives the test, while the listener holds a reference to a local,
    // so it has to be removed by its number before the test ends.
    const int subscription =
        DailyRewardUserInterface::onRewardClaimed.add([&heard](const RewardMetaAttribute&) { ++heard; });
    // The same reward is pressed by two routes, the claim button and the day's cell. The money
    // goes from 1000 to 1500, not to 2000.
    panel.btnClaimReward->click();
    panel.cells()[0]->button()->click();
    DailyRewardUserInterface::onRewardClaimed.remove(subscription);
    EXPECT_EQ(controller->getMoney(), 1500) << "one claim, however often it is pressed";
    EXPECT_EQ(heard, 1) << "the menu hears of the one claim (money sound, chest task)";
    EXPECT_EQ(panel.cells()[0]->state, DailyRewardState::CLAIMED);
    EXPECT_FALSE(panel.cells()[0]->button()->interactable()) << "the claimed day's cell takes no more taps";
    engine::io::Hashtable saved;
    // Read from disk with no save call in the test, so the claim itself must have written the new
    // balance.
    ASSERT_TRUE(engine::io::PlistCodec::parseFile(dataDir() / "GameStateData.plist", saved));
    EXPECT_EQ(*saved->at("money").get<std::int32_t>(), 1500);
    EXPECT_TRUE(panel.panalRewaredClaimed->activeSelf());
    EXPECT_EQ(panel.textRewardClaimed->text(), "500 Cash") << "the collect card says what was paid";
    EXPECT_EQ(panel.dailyRewards->rewardMetas[0].isClaimed, DailyRewardState::CLAIMED);

    // Moving the clock makes the time of collecting differ from that of the showing, so the check
    // on LastRewardShow below passes only if collecting writes it again.
    advanceClock(5);
    panel.btnRewardClaimed->click();
    // A second press must not skip a day: CurrentDay goes from 0 to 1 and stays there.
    panel.btnRewardClaimed->click();
    EXPECT_EQ(engine::io::Preferences::shared().getInt("CurrentDay"), 1);
    EXPECT_EQ(engine::io::Preferences::shared().getString("LastRewardShow"),
              DateTimeText::formatLocaleDefault(WallClock::toLocal(now())));
    EXPECT_FALSE(claimPanelShown(panel)) << "collecting closes the window";
    // Pressing close on a window that is already closed must change nothing.
    panel.btnClaimRewardClose->click();
    EXPECT_FALSE(claimPanelShown(panel));
    EXPECT_FALSE(panel.panalRewaredClaimed->activeSelf());

    // The next day pays gold.
    engine->destroy(panel.gameObject());
    // The gap now runs from the time of collecting, so one second more than it is enough for the
    // next offer.
    advanceClock(kDuration + 1);
    host->runFrames(1);
    // The new panel has fresh, unclaimed steps; that it opens on the second one comes from the
    // stored day alone.
    DailyRewardUserInterface& next = buildPanel();
    host->runRealSeconds(0.6f);
    EXPECT_EQ(next.getCurrentDay(), 1);
    EXPECT_TRUE(next.cells()[1]->button()->interactable());
    // Called directly instead of through a button. The second step pays 2 gold on top of the
    // starting 10.
    next.ClaimReward();
    EXPECT_EQ(controller->getGold(), 12);
}

TEST_F(DailyRewardTest, nothing_is_offered_after_the_last_step) {
    // The three steps have indices 0 to 2, so 3 is one past the end. The last showing is ten gaps
    // ago, so waiting cannot be the reason that nothing is offered.
    engine::io::Preferences::shared().setInt("CurrentDay", 3);
    storeLastShow(kDuration * 10);
    DailyRewardUserInterface& panel = buildPanel();
    host->runRealSeconds(0.6f);
    EXPECT_FALSE(claimPanelShown(panel));
    // A claim past the last step must pay nothing, and the money stays at its starting 1000.
    panel.ClaimReward();
    EXPECT_EQ(controller->getMoney(), 1000);
}

TEST_F(DailyRewardTest, the_debug_reset_starts_the_calendar_again) {
    engine::io::Preferences::shared().setInt("CurrentDay", 2);
    DailyRewardUserInterface& panel = buildPanel();
    panel.dailyRewards->rewardMetas[1].isClaimed = DailyRewardState::CLAIMED;
    // The reset has two halves, one on the checker and one on the panel, and the test runs both
    // before looking at the result.
    panel.getTimeChecker()->Resetting();
    panel.ResetSetting();
    // The fallback of -1 tells a stored 0 from an entry that was merely deleted.
    EXPECT_EQ(engine::io::Preferences::shared().getInt("CurrentDay", -1), 0);
    EXPECT_EQ(panel.dailyRewards->rewardMetas[1].isClaimed, DailyRewardState::UNCLAIMED);
}

}  // namespace
}  // namespace game
