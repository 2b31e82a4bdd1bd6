/*
 * Checks how the data store reads, searches and writes the saved status of missions, without an
 * engine or a controller. The fixture loads the shipped game state and static content directly
 * into a store whose save path lies in a temporary folder. Tests then replace the saved mission
 * records in memory, call the store and inspect its answers or the file it wrote. Missions without
 * a record play a large part: they count as locked in status queries but have no model of their
 * own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/plist_codec.h"
#include "game/data/game_data_store.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

using engine::io::ArrayList;
using engine::io::Hashtable;
using engine::io::makeArrayList;
using engine::io::makeHashtable;
using engine::io::PlistValue;

// All three fields are strings, the number included, as in the saved file. The status is passed
// through unchecked so that a test can also store a word the game does not know.
Hashtable record(const char* status, const char* number) {
    return makeHashtable({{"status", status}, {"levelNumber", number}, {"levelStars", "0"}});
}

/// The shipped content, with the saved missions of region 0 replaced by a test's records.
class MissionProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path assets = STILLSHOT_ASSETS;
        // Saves go to the temporary folder, while the shipped game state is only read as the
        // starting point.
        store.setGameStatePath(folder.path() / GameDataStore::gameStateFileName);
        store.parseGameState(engine::io::readText(assets / "GameStateData.plist").value());
        store.createModelTables();
        store.parseStaticSections(
            GameDataStore::readStaticDocument(engine::io::readText(assets / "StaticData.plist").value()));
        // The loading steps are called one by one here, so the test marks the store as ready
        // itself.
        store.isReady = true;
        mainMissions = store.GetTotalNumberOfPlistLevels(LevelTypeEnum::MainMissions, 0);
        // The tests use missions 0 to 2 by number and also the last two, so fewer than three would
        // make their keys invalid or overlap.
        ASSERT_GE(mainMissions, 3);
    }

    // Replaces the whole region list with a single entry for region 0, so saved records of other
    // regions and mission types are gone too. Only memory changes; the file stays as it is until
    // the store writes.
    void setRegion0Main(Hashtable records) {
        (*store.gameStateTable)["levelStatus"] = makeArrayList({makeHashtable({{"MainMissions", records}})});
    }
    // Reads the file rather than the store, so it only works after a call that saves. The region
    // must already exist in the saved list, since the index is used directly.
    Hashtable savedRecords(int region, const char* type) const {
        Hashtable saved;
        EXPECT_TRUE(engine::io::PlistCodec::parseFile(store.gameStatePath(), saved));
        const ArrayList regions = *saved->at("levelStatus").get<ArrayList>();
        return *(*(*regions)[static_cast<std::size_t>(region)].get<Hashtable>())->at(type).get<Hashtable>();
    }
    std::string key(int number) const { return "0-MainMissions-" + std::to_string(number); }

    test_support::TempFolder folder;
    GameDataStore store;
    int mainMissions = 0;
};

TEST_F(MissionProgressTest, offers_the_highest_unlocked_main_mission) {
    struct Case {
        const char* name;
        Hashtable records;
        const char* offered;  // nullptr: none
    };
    // The highest unlocked record wins, and a locked record above it is ignored. With no unlocked
    // record the answer falls back to mission 0, and without any saved regions there is no answer
    // at all.
    const Case cases[] = {
        {"two cleared and one unlocked",
         makeHashtable(
             {{"0", record("Cleared", "0")}, {"1", record("Cleared", "1")}, {"2", record("Unlocked", "2")}}),
         "0-MainMissions-2"},
        {"only cleared records",
         makeHashtable({{"0", record("Cleared", "0")}, {"1", record("Cleared", "1")}}), "0-MainMissions-0"},
        {"an unlocked record beside a locked higher one",
         makeHashtable({{"1", record("Unlocked", "1")}, {"2", record("Locked", "2")}}), "0-MainMissions-1"},
        {"no region entry", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        if (c.records) {
            setRegion0Main(c.records);
        } else {
            store.gameStateTable->erase("levelStatus");
        }
        const auto offered =
            store.GetHighestUnlockedMissionModelForRegionAndType(0, LevelTypeEnum::MainMissions);
        if (c.offered == nullptr) {
            EXPECT_EQ(offered, nullptr) << c.name;
        } else {
            ASSERT_NE(offered, nullptr) << c.name;
            EXPECT_EQ(offered->LevelInfo().completeKey, c.offered) << c.name;
        }
    }
    // Relies on the case without a region entry being the last one, because that case erases the
    // list and the query must not bring it back. Another case added after it would store the list
    // again and break this check.
    EXPECT_EQ(store.gameStateTable->count("levelStatus"), 0u) << "a query never creates entries";
}

TEST_F(MissionProgressTest, reads_status_with_missing_records_counting_as_locked) {
    setRegion0Main(makeHashtable({{"0", record("Cleared", "0")}, {"1", record("Unlocked", "1")}}));
    EXPECT_TRUE(store.IsLevelStatusEqualTo(key(0), LevelLockState::Cleared));
    EXPECT_TRUE(store.IsLevelStatusEqualTo(key(1), LevelLockState::Unlocked));
    // Mission 2 has no record and still reads as locked. The same holds for a region that has no
    // saved entry, as the last of these checks shows.
    EXPECT_TRUE(store.IsLevelStatusEqualTo(key(2), LevelLockState::Locked));
    EXPECT_FALSE(store.IsLevelStatusEqualTo(key(2), LevelLockState::Unlocked));
    EXPECT_TRUE(store.IsLevelStatusEqualTo("9-MainMissions-0", LevelLockState::Locked));

    const auto locked = store.GetAllLevelsForRegionAndMissionTypeAndState(0, LevelTypeEnum::MainMissions,
                                                                          LevelLockState::Locked);
    // Missions 0 and 1 have records that are not locked, so the rest are expected, in ascending
    // order from 2 to the last.
    ASSERT_EQ(static_cast<int>(locked.size()), mainMissions - 2);
    EXPECT_EQ(locked.front()->LevelInfo().completeKey, key(2));
    EXPECT_EQ(locked.back()->LevelInfo().completeKey, key(mainMissions - 1));
    const auto cleared = store.GetAllLevelsForRegionAndMissionTypeAndState(0, LevelTypeEnum::MainMissions,
                                                                           LevelLockState::Cleared);
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0]->LevelInfo().completeKey, key(0));

    const auto model = store.GetLevelModelForLevelMeta(*store.getLevelForKey(key(1)));
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(model->status, LevelLockState::Unlocked);
    // Here a missing record is reported as no model, unlike the status query, which treats it as
    // locked. Callers must handle the empty result.
    EXPECT_FALSE(store.GetLevelModelForLevelMeta(*store.getLevelForKey(key(2))).has_value());
}

TEST_F(MissionProgressTest, winning_opens_the_next_main_mission_and_the_last_opens_itself) {
    const int secondLast = mainMissions - 2;
    const int last = mainMissions - 1;
    // Only the last mission has a record, already cleared and with 0 stars, so any change made by
    // the win is visible in it.
    setRegion0Main(makeHashtable({{std::to_string(last), record("Cleared", std::to_string(last).c_str())}}));
    engine::LogCapture log(engine::LogLevel::Debug);

    store.UnlockNextMission(*store.getLevelForKey(key(secondLast)));
    EXPECT_TRUE(log.has(engine::LogLevel::Debug, "1988: mission write key -> " + key(secondLast)));
    // The whole record is compared: the status goes from Cleared to Unlocked and the stars from 0
    // to 3, while the number stays.
    EXPECT_EQ(savedRecords(0, "MainMissions")->at(std::to_string(last)),
              PlistValue(makeHashtable(
                  {{"status", "Unlocked"}, {"levelNumber", std::to_string(last)}, {"levelStars", "3"}})))
        << "a cleared next mission becomes unlocked again";

    setRegion0Main(makeHashtable({{std::to_string(last), record("Cleared", std::to_string(last).c_str())}}));
    // There is no mission after the last one, so the store unlocks that mission itself. The size
    // of 1 below shows that no record is made for a number beyond the end.
    store.UnlockNextMission(*store.getLevelForKey(key(last)));
    const Hashtable saved = savedRecords(0, "MainMissions");
    EXPECT_EQ(saved->size(), 1u);
    EXPECT_EQ(*saved->at(std::to_string(last)).get<Hashtable>()->get()->at("status").get<std::string>(),
              "Unlocked");
}

// Saved regions form a list indexed by region number, so a record for region 1 needs an entry at
// index 0 first.
TEST_F(MissionProgressTest, storing_a_record_creates_the_regions_before_it) {
    setRegion0Main(makeHashtable({{"0", record("Unlocked", "0")}}));
    const auto sideMission = store.getLevelForKey("1-SideMissions-0");
    ASSERT_NE(sideMission, nullptr);
    LevelModel model;
    model.status = LevelLockState::Unlocked;
    model.levelNumber = "0";
    model.levelStars = "0";
    store.SetMissionTypeLockStatus(*sideMission, model);

    // The reading helper goes through the file, so this also proves that storing a record saves
    // it.
    EXPECT_EQ(savedRecords(1, "SideMissions")->at("0"), PlistValue(model.ToHashTable()));
    EXPECT_EQ(savedRecords(0, "MainMissions")->size(), 1u) << "the region before keeps its records";
    EXPECT_TRUE(store.IsLevelStatusEqualTo("1-SideMissions-0", LevelLockState::Unlocked));

    // With the list gone altogether, the store has to build both entries, not just append one.
    store.gameStateTable->erase("levelStatus");
    store.SetMissionTypeLockStatus(*sideMission, model);
    EXPECT_EQ(store.GetLevelSaveStatesTable()->size(), 2u)
        << "region 0 is made empty, region 1 holds the record";
}

TEST_F(MissionProgressTest, an_unreadable_record_counts_as_none) {
    // Open is not a status the store can read, so record 0 fails to convert while record 1 stays
    // valid.
    setRegion0Main(makeHashtable({{"0", record("Open", "0")}, {"1", record("Unlocked", "1")}}));
    engine::LogCapture log;
    EXPECT_FALSE(store.GetLevelModelForLevelMeta(*store.getLevelForKey(key(0))).has_value());
    EXPECT_TRUE(log.has(engine::LogLevel::Error, "Casting Failed"));
    // The unreadable record must not end the search, which goes on to offer mission 1.
    EXPECT_EQ(store.GetHighestUnlockedMissionModelForRegionAndType(0, LevelTypeEnum::MainMissions)
                  ->LevelInfo()
                  .completeKey,
              key(1));
}

}  // namespace
}  // namespace game
