/*
 * Follows a weapon's upgrades from the saved game through the state object that adds them up.
 * Saved levels are kept in the store as text under part codes; initialising a state looks up the
 * weapon model and computes its stats as base figures plus the bought levels. A new level takes
 * effect in three steps: set it, save it, then parse again. Further tests cover the preview of the
 * next level, the fully upgraded mark and damaged or unknown input.
 */
#include "game/data/weapon_state.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/io/plist_codec.h"
#include "game/data/game_data_store.h"
#include "tests/game/data/store_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::io::Hashtable;
using engine::io::makeHashtable;
using engine::io::PlistValue;
using UpgradeType = Utilities::UpgradeType;

// gtest builds a new fixture for each test, so a save made in one does not reach another.
class WeaponStateTest : public ::testing::Test {
protected:
    void SetUp() override { testing::loadFixtures(store, folder.path()); }

    // Gives the change of one level alone, not the sum up to it. The level must exist, because a
    // missing one comes back as a null pointer and is followed here unchecked.
    WeaponStats level(UpgradeType type, int n) const {
        return store.getWeaponModelForKey("M24")->getUpgradeModelForKey(type, n)->upgradModelStats;
    }
    WeaponStats base() const { return store.getWeaponModelForKey("M24")->modelWeaponStats; }

    // Declared before the store and so destroyed after it: the folder lasts as long as the store
    // that saves into it.
    test_support::TempFolder folder;
    GameDataStore store;
};

TEST_F(WeaponStateTest, a_weapon_never_upgraded_has_its_base_stats) {
    WeaponState state(store);
    int reads = 0;
    // Set before initialising, since the next call is the one that fires it.
    state.stateRead = [&] { ++reads; };
    state.initWeaponStateWithKey("M24");
    EXPECT_EQ(state.myWeaponModel, store.getWeaponModelForKey("M24"));
    EXPECT_EQ(state.myUpgradeStatus, WeaponUpgradeStatus{});
    EXPECT_EQ(state.currentWeaponStats, base());
    EXPECT_TRUE(state.stateParsed);
    EXPECT_EQ(reads, 1);
}

TEST_F(WeaponStateTest, current_stats_add_every_bought_level_and_never_accumulate) {
    store.SaveWeaponUpgradeState("M24", "au", "2");
    store.SaveWeaponUpgradeState("M24", "bu", "1");
    WeaponState state(store);
    state.initWeaponStateWithKey("M24");
    // A saved level 2 counts levels 1 and 2, because each level holds just its own change.
    const WeaponStats expected =
        base() + level(UpgradeType::Ammo, 1) + level(UpgradeType::Ammo, 2) + level(UpgradeType::Muzzle, 1);
    EXPECT_EQ(state.currentWeaponStats, expected);
    EXPECT_EQ(state.getCurrentUpgradeState(UpgradeType::Ammo), 2);
    EXPECT_EQ(state.getCurrentUpgradeState(UpgradeType::Muzzle), 1);
    EXPECT_EQ(state.getCurrentUpgradeState(UpgradeType::Clip), 0);
    EXPECT_EQ(state.getCurrentUpgradeState(static_cast<UpgradeType>(9)), 0);
    // A second parse must start from the base stats again; adding to the current ones would count
    // each level twice.
    state.parseWeaponState();
    EXPECT_EQ(state.currentWeaponStats, expected);
}

TEST_F(WeaponStateTest, a_bought_level_is_saved_with_all_eight_codes_and_counted) {
    WeaponState state(store);
    state.initWeaponStateWithKey("M24");
    state.setUpgradeState(UpgradeType::Clip);
    EXPECT_EQ(state.currentWeaponStats, base()) << "stats follow only after save and parse";
    state.saveUpgradeState();
    state.parseWeaponState();
    EXPECT_EQ(state.getCurrentUpgradeState(UpgradeType::Clip), 1);
    EXPECT_EQ(state.currentWeaponStats, base() + level(UpgradeType::Clip, 1));

    Hashtable saved;
    ASSERT_TRUE(engine::io::PlistCodec::parseFile(store.gameStatePath(), saved));
    // The six part codes plus nv and sp are written as text, with "0" for those never bought.
    const Hashtable expected = makeHashtable({{"cu", "1"},
                                              {"nv", "0"},
                                              {"sp", "0"},
                                              {"su", "0"},
                                              {"bu", "0"},
                                              {"sc", "0"},
                                              {"au", "0"},
                                              {"pu", "0"}});
    EXPECT_EQ(saved->at("upgradedWeapons"), PlistValue(makeHashtable({{"M24", expected}})));
}

TEST_F(WeaponStateTest, an_unsaved_level_is_lost_on_recompute) {
    WeaponState state(store);
    state.initWeaponStateWithKey("M24");
    state.setUpgradeState(UpgradeType::Scope);
    // Parsing reads the levels from the store again, so the unsaved scope level is dropped and 0
    // comes back.
    state.parseWeaponState();
    EXPECT_EQ(state.getCurrentUpgradeState(UpgradeType::Scope), 0);
}

TEST_F(WeaponStateTest, previews_the_next_level_until_the_top) {
    store.SaveWeaponUpgradeState("M24", "cu", "1");
    WeaponState state(store);
    state.initWeaponStateWithKey("M24");
    EXPECT_EQ(state.getDummyUpgradedStats(UpgradeType::Clip),
              state.currentWeaponStats + level(UpgradeType::Clip, 2));
    EXPECT_EQ(state.getDummyUpgradedStats(UpgradeType::Scope), state.currentWeaponStats) << "no scope levels";
    // An unknown part has no next level, so the preview equals the current stats.
    EXPECT_EQ(state.getDummyUpgradedStats(static_cast<UpgradeType>(-1)), state.currentWeaponStats);
    store.SaveWeaponUpgradeState("M24", "cu", "2");
    // The level was saved straight to the store, so the state must parse again before it counts.
    state.parseWeaponState();
    EXPECT_EQ(state.getDummyUpgradedStats(UpgradeType::Clip), state.currentWeaponStats) << "at the top level";
}

TEST_F(WeaponStateTest, the_fully_upgraded_mark_leaves_out_each_top_level) {
    store.SaveWeaponUpgradeState("M24", "bu", "4");
    WeaponState state(store);
    state.initWeaponStateWithKey("M24");
    // The saved muzzle level 4 does not enter: the mark takes levels 1 to 3 of that part and the
    // first of the two clip levels.
    const WeaponStats expected = base() + level(UpgradeType::Muzzle, 1) + level(UpgradeType::Muzzle, 2) +
                                 level(UpgradeType::Muzzle, 3) + level(UpgradeType::Ammo, 1) +
                                 level(UpgradeType::Clip, 1);
    EXPECT_EQ(state.getMaxUpgradedStats(), expected);
}

TEST_F(WeaponStateTest, faulty_keys_and_levels_are_reported) {
    {
        LogCapture log;
        WeaponState state(store);
        // An unknown key does not throw; it logs an error and leaves the model null and the state
        // unparsed.
        state.initWeaponStateWithKey("Bazooka");
        EXPECT_TRUE(log.has(LogLevel::Error, "The Weapon Model Could not be Found : Bazooka"));
        EXPECT_EQ(state.myWeaponModel, nullptr);
        EXPECT_FALSE(state.stateParsed);
    }
    {
        // A damaged save: the walk stops at the catalogue's two clip levels and says so once.
        store.SaveWeaponUpgradeState("M24", "cu", "5000000");
        // A negative level adds nothing to the stats and draws no warning.
        store.SaveWeaponUpgradeState("M24", "au", "-2");
        LogCapture log;
        WeaponState state(store);
        state.initWeaponStateWithKey("M24");
        EXPECT_TRUE(log.has(LogLevel::Warning,
                            "The saved Clip level 5000000 of M24 is above its 2 levels; only those count"));
        EXPECT_EQ(log.lines().size(), 1u);
        // The saved number is reported as it stands, though just two levels enter the stats.
        EXPECT_EQ(state.getCurrentUpgradeState(UpgradeType::Clip), 5000000);
        EXPECT_EQ(state.getCurrentUpgradeState(UpgradeType::Ammo), -2);
        EXPECT_EQ(state.currentWeaponStats,
                  base() + level(UpgradeType::Clip, 1) + level(UpgradeType::Clip, 2));
        EXPECT_EQ(state.getDummyUpgradedStats(UpgradeType::Clip), state.currentWeaponStats);
    }
}

}  // namespace
}  // namespace game
