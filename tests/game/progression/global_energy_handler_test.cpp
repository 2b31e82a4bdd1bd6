/*
 * Checks how energy refills with time: one unit per fill period since a saved stamp, up to a full
 * bar of ten. Two kinds of time are involved. advanceClock moves the wall clock that stamps are
 * compared with, while runRealSeconds lets the handler's five-second check come round, so a unit
 * that is due shows up only after a check. Init checks at once, which startWith uses to test a
 * given energy and stamp without waiting. The remaining tests cover saving, restarting and the
 * notification sent on pause or quit.
 */
#include "game/progression/global_energy_handler.h"

#include <gtest/gtest.h>

#include <chrono>

#include "engine/io/files.h"
#include "engine/io/plist_codec.h"
#include "tests/game/progression/progression_world.h"

namespace game {
namespace {

using engine::WallClock;
using std::chrono::seconds;

class GlobalEnergyHandlerTest : public testing::ProgressionWorld {
protected:
    /// The handler restarted with a stamp `ago` seconds old and the given energy; Init checks at once.
    void startWith(std::int32_t energy, double ago) {
        controller->forceSetEnergy(energy);
        const auto stamp = now() - std::chrono::milliseconds(static_cast<long long>(ago * 1000.0));
        // Stored as local time in the invariant form. It must be in place before Init, which reads
        // it.
        data().setEnergyTimer(DateTimeText::formatInvariant(WallClock::toLocal(stamp)));
        GlobalEnergyHandler::Instance()->Init();
    }
    std::string savedTimer() const {
        engine::io::Hashtable table;
        // Goes to the file and not to the live data, so the tests see what a later start would
        // read.
        EXPECT_TRUE(engine::io::PlistCodec::parseFile(dataDir() / "GameStateData.plist", table));
        return *table->at("energyTimer").get<std::string>();
    }

    GlobalGameController* controller = nullptr;
};

TEST_F(GlobalEnergyHandlerTest, grants_one_unit_per_whole_minute_and_drops_the_rest) {
    controller = &bootToDataLoaded();
    struct Case {
        std::int32_t energy;
        double ago;
        std::int32_t expected;
        bool stampMoved;
    };
    // A unit needs more than 60 seconds, so 60 grants nothing and 61 grants one. 150 seconds hold
    // two whole minutes, taking 7 to 9. 9 plus ten minutes, or 0 plus three days, stops at 10.
    const Case cases[] = {
        {7, 59, 7, false}, {7, 60, 7, false},  {7, 61, 8, true},         {7, 150, 9, true},
        {3, 300, 8, true}, {9, 600, 10, true}, {0, 86400 * 3, 10, true},
    };
    for (const Case& c : cases) {
        startWith(c.energy, c.ago);
        EXPECT_EQ(controller->getCurrentEnergy(), c.expected) << c.ago << " s after the last grant";
        // A grant moves the stamp to now and not by whole periods, so the odd 30 seconds of the
        // 150 are lost.
        EXPECT_EQ(energy().lastEnergyGivenTimeStamp() == now(), c.stampMoved) << c.ago;
    }
}

TEST_F(GlobalEnergyHandlerTest, checks_every_five_seconds_as_the_clock_moves) {
    controller = &bootToDataLoaded();
    startWith(7, 59);
    EXPECT_EQ(controller->getCurrentEnergy(), 7);
    // 60 seconds per unit less the 59 gone by leaves 1; two seconds later it is 60 - 61 = -1.
    EXPECT_NEAR(energy().timeLeftForEnergyGiving(), 1.0, 1e-3);
    advanceClock(2);
    EXPECT_NEAR(energy().timeLeftForEnergyGiving(), -1.0, 1e-3) << "negative when overdue";
    host->runRealSeconds(4.9f);
    EXPECT_EQ(controller->getCurrentEnergy(), 7) << "the next check is 5 seconds after the last";
    host->runRealSeconds(0.2f);
    EXPECT_EQ(controller->getCurrentEnergy(), 8);
    EXPECT_NEAR(energy().differenceInSecOfTimestamp(), 0.0, 1e-3);
}

TEST_F(GlobalEnergyHandlerTest, a_full_bar_follows_the_clock_and_saves_the_stamp) {
    controller = &bootToDataLoaded();
    startWith(10, 600);
    // With a full bar the stamp moves to now, so ten minutes spent at 10 are not banked for later.
    EXPECT_EQ(energy().lastEnergyGivenTimeStamp(), now());
    EXPECT_EQ(savedTimer(), DateTimeText::formatLocaleDefault(WallClock::toLocal(now())));

    // Spending one unit starts its refill from the last check, within 5 seconds of the spend.
    advanceClock(3);
    // The bar leaves 10 three seconds after the stamp, and the next check keeps that stamp. With
    // 59 more seconds the difference is at least 62, enough for one unit.
    controller->changeEnergy(-1);
    host->runRealSeconds(5.0f);
    advanceClock(59);
    host->runRealSeconds(5.0f);
    EXPECT_EQ(controller->getCurrentEnergy(), 10);
}

TEST_F(GlobalEnergyHandlerTest, a_clock_set_backwards_grants_nothing_until_it_passes_the_stamp) {
    controller = &bootToDataLoaded();
    startWith(4, 61);
    // 61 seconds grant one unit and set the stamp to now, the point the steps below count from.
    EXPECT_EQ(controller->getCurrentEnergy(), 5);
    advanceClock(-3600);
    host->runRealSeconds(10.0f);
    EXPECT_EQ(controller->getCurrentEnergy(), 5);
    EXPECT_LT(energy().differenceInSecOfTimestamp(), 0.0);
    // Makes up for the hour taken back and adds 61 seconds beyond the stamp, which is one unit.
    advanceClock(3600 + 61);
    host->runRealSeconds(5.0f);
    EXPECT_EQ(controller->getCurrentEnergy(), 6);
}

TEST_F(GlobalEnergyHandlerTest, an_unreadable_stamp_counts_as_now) {
    controller = &bootToDataLoaded();
    controller->forceSetEnergy(2);
    data().setEnergyTimer("the day before yesterday");
    // The text cannot be parsed, so counting starts here: no unit at once, and the first after 61
    // seconds.
    energy().Init();
    EXPECT_EQ(energy().lastEnergyGivenTimeStamp(), now());
    advanceClock(61);
    host->runRealSeconds(5.0f);
    EXPECT_EQ(controller->getCurrentEnergy(), 3);
}

TEST_F(GlobalEnergyHandlerTest, energy_earned_while_closed_is_granted_at_the_next_start) {
    controller = &bootToDataLoaded();
    controller->changeEnergy(-7);
    host->runRealSeconds(1.0f);
    // Kept to compare with the file: quitting must store the time of the last grant and not the
    // time of quitting.
    const auto lastGrant = energy().lastEnergyGivenTimeStamp();
    energy().OnApplicationQuit();
    EXPECT_EQ(savedTimer(), DateTimeText::formatInvariant(WallClock::toLocal(lastGrant)))
        << "quitting stores the invariant form";
    restartEngine();

    // 300 seconds since the saved stamp are five units, worked out while the new start loads its
    // data.
    advanceClock(5 * 60);
    controller = &bootToDataLoaded();
    EXPECT_EQ(controller->getCurrentEnergy(), 8) << "3 units left plus 5 minutes away";
}

TEST_F(GlobalEnergyHandlerTest, both_stamp_forms_read_back_in_another_time_zone) {
    // Five hours behind UTC. The stamps are local times without an offset; taken for UTC, they
    // would look five hours older and fill the bar to 10 instead of 7.
    clock->setUtcOffset(std::chrono::minutes(-300));
    controller = &bootToDataLoaded();
    for (const std::string& text :
         {DateTimeText::formatInvariant(WallClock::toLocal(now() - seconds(130))),
          DateTimeText::formatLocaleDefault(WallClock::toLocal(now() - seconds(130)))}) {
        controller->forceSetEnergy(5);
        data().setEnergyTimer(text);
        energy().Init();
        EXPECT_EQ(controller->getCurrentEnergy(), 7) << text;
    }
}

TEST_F(GlobalEnergyHandlerTest, pausing_schedules_the_energy_notification_and_resuming_clears_it) {
    controller = &bootToDataLoaded();
    // 20 seconds are too few for a grant, so the stamp stays where startWith put it and the
    // notification falls due 40 seconds from now.
    startWith(3, 20);
    const auto lastGrant = energy().lastEnergyGivenTimeStamp();
    energy().OnApplicationPause(true);
    ASSERT_EQ(notifier->sent.size(), 1u);
    EXPECT_EQ(notifier->sent[0].title, "Energy Filled!");
    EXPECT_EQ(notifier->sent[0].body, "Energy full, let's kill the Zuzer's!");
    EXPECT_EQ(notifier->sent[0].badgeNumber, 1);
    EXPECT_EQ(notifier->sent[0].deliveryTime, lastGrant + seconds(60)) << "one period after the last grant";

    energy().OnApplicationPause(false);
    EXPECT_EQ(notifier->cancels, 1);
    EXPECT_EQ(notifier->dismisses, 1);

    energy().energyBarFillRate = 90.7f;
    energy().OnApplicationQuit();
    ASSERT_EQ(notifier->sent.size(), 2u);
    // The fraction of 90.7 is cut off and not rounded, which would give 91. Quitting schedules a
    // notification just as pausing does.
    EXPECT_EQ(notifier->sent[1].deliveryTime, lastGrant + seconds(90)) << "whole seconds";
}

TEST_F(GlobalEnergyHandlerTest, quitting_before_the_data_is_loaded_leaves_the_save_alone) {
    GlobalEnergyHandler& handler = *GlobalEnergyHandler::Instance();
    // One frame is not enough to finish loading. Saving now would replace the player's file with
    // values that were not read from it.
    host->runFrames(1);
    const auto before = engine::io::readText(dataDir() / "GameStateData.plist");
    handler.OnApplicationQuit();
    EXPECT_EQ(engine::io::readText(dataDir() / "GameStateData.plist"), before);
    EXPECT_TRUE(notifier->sent.empty());
}

}  // namespace
}  // namespace game
