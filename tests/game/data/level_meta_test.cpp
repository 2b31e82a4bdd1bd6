/*
 * Checks how a level record held as a hashtable becomes typed level data, and how a saved level
 * progress table is read and written back. A helper builds one complete record; the tests load it
 * as it is, with entries erased, or with a part broken, then compare the accessors, the log or the
 * error text with fixed expectations. Region and level number are passed beside the record and end
 * up in the level's key. An absent optional entry yields a neutral value, while an absent section
 * or required figure raises a DataError.
 */
#include "game/data/level_meta.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "game/data/data_error.h"
#include "game/data/level_model.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::io::Hashtable;
using engine::io::makeHashtable;
using engine::io::PlistTable;

// Builds a new table with new sections on each call, so a test can erase entries without
// disturbing another. Figures are kept as text; isCarLevel is text too, while isNightMission is a
// real bool, so both forms get read. isTutorialLevel is absent, which lets the first test see its
// default.
Hashtable levelRecord() {
    return makeHashtable({
        {"isUpgradeMandatory", true},
        {"levelRequirements", makeHashtable({{"reqEnergy", "2"},
                                             {"reqClip", "5"},
                                             {"reqZoom", "6"},
                                             {"reqRange", "900"},
                                             {"reqDamage", "200"},
                                             {"reqReloadTime", "1.5"},
                                             {"reqStability", "30.5"}})},
        {"levelUnlocks", makeHashtable({{"gunToUnlock", "AWP"}, {"levelToUnlock", "1-SideMissions-3"}})},
        {"levelInfo", makeHashtable({{"isCarLevel", "TRUE"},
                                     {"isNightMission", false},
                                     {"levelName", "Dock Watch"},
                                     {"levelUnlockedMessage", "New job"},
                                     {"levelDescription", "Guard the dock"},
                                     {"levelEndMessage", "Done"},
                                     {"levelObjective", "Kill 3"},
                                     {"levelType", "SideMissions"}})},
        {"levelRewards", makeHashtable({{"headShotReward", "50"},
                                        {"levelMoneyReward", "1000"},
                                        {"levelXpReward", "120"},
                                        {"levelGoldReward", "2"}})},
        {"levelSpecs", makeHashtable({{"zombiesToKill", "12"}, {"criminalHp", "90"}})},
    });
}

TEST(LevelMeta, reads_a_full_record_at_its_place) {
    LevelMeta level;
    level.InitWithDic(levelRecord(), 1, 2);
    const LevelInfo info = level.LevelInfo();
    // The key joins the region argument 1, the record's levelType text and the level argument 2.
    EXPECT_EQ(info.completeKey, "1-SideMissions-2");
    EXPECT_EQ(info.regionNumber, 1);
    EXPECT_EQ(info.levelNumber, 2);
    EXPECT_EQ(info.levelType, LevelTypeEnum::SideMissions);
    EXPECT_TRUE(info.isCarLevel);
    EXPECT_FALSE(info.isNightMission);
    EXPECT_FALSE(info.isTutorialLevel);
    EXPECT_EQ(info.levelName, "Dock Watch");
    EXPECT_EQ(info.levelUnlockedMessage, "New job");
    EXPECT_EQ(info.levelDescription, "Guard the dock");
    EXPECT_EQ(info.levelEndMessage, "Done");
    EXPECT_EQ(info.levelObjective, "Kill 3");
    EXPECT_TRUE(level.IsUpgradeMandatory());

    const LevelRequirements req = level.Requirements();
    EXPECT_EQ(req.reqEnergy, 2);
    EXPECT_EQ(req.reqReloadTime, 1.5f);
    EXPECT_EQ(req.reqStability, 30.5f);
    EXPECT_EQ(level.LevelUnlocks().gunToUnlock, "AWP");
    EXPECT_EQ(level.LevelUnlocks().levelToUnlock, "1-SideMissions-3");
    const LevelRewards rewards = level.LevelRewards();
    EXPECT_EQ(rewards.headShotReward, 50);
    EXPECT_EQ(rewards.levelMoneyReward, 1000);
    EXPECT_EQ(rewards.levelXpReward, 120);
    EXPECT_EQ(rewards.levelGoldReward, 2);
    EXPECT_EQ(level.Specs().zombiesToKill, 12);
    EXPECT_EQ(level.Specs().criminalHp, 90);

    // The weapon figures are derived from the requirements: reqDamage 200 becomes damage, reqClip
    // 5 clipSize, reqZoom 6 zoomValue. Fire rate, silencer and kick have no requirement, so they
    // stay at zero.
    const WeaponStats stats = level.MyStats();
    EXPECT_EQ(stats.damage, 200.0f);
    EXPECT_EQ(stats.range, 900.0f);
    EXPECT_EQ(stats.zoomValue, 6);
    EXPECT_EQ(stats.clipSize, 5);
    EXPECT_EQ(stats.reloadTime, 1.5f);
    EXPECT_EQ(stats.stability, 30.5f);
    EXPECT_EQ(stats.fireRate, 0.0f);
    EXPECT_EQ(stats.silencerValue, 0.0f);
    EXPECT_EQ(stats.kickPower, 0.0f);
}

TEST(LevelMeta, missing_entries_give_neutral_values_and_only_required_ones_warn) {
    Hashtable record = levelRecord();
    // Returns a second handle to the section inside the record, not a copy of its contents, so
    // erasing through it changes the record that is loaded below.
    auto section = [&](const char* name) { return *record->at(name).get<Hashtable>(); };
    section("levelRequirements")->erase("reqEnergy");
    section("levelRequirements")->erase("reqStability");
    // An emptied section is still present, which is enough to load; a missing one fails, as the
    // next test shows.
    section("levelUnlocks")->clear();
    section("levelInfo")->erase("levelType");
    section("levelInfo")->erase("isCarLevel");
    section("levelSpecs")->clear();
    record->erase("isUpgradeMandatory");
    LogCapture log;
    LevelMeta level;
    level.InitWithDic(record, 0, 4);
    EXPECT_FALSE(level.Requirements().reqEnergy.has_value());
    // A missing whole number is an empty optional, but a missing float is marked by NaN, which
    // equals nothing, itself included, so it needs isnan.
    EXPECT_TRUE(std::isnan(level.Requirements().reqStability));
    EXPECT_FALSE(level.LevelUnlocks().gunToUnlock.has_value());
    EXPECT_FALSE(level.LevelUnlocks().levelToUnlock.has_value());
    EXPECT_FALSE(level.Specs().criminalHp.has_value());
    EXPECT_FALSE(level.LevelInfo().isCarLevel);
    EXPECT_FALSE(level.IsUpgradeMandatory());
    EXPECT_EQ(level.LevelInfo().completeKey, "0-MainMissions-4");
    EXPECT_TRUE(log.contains("Key levelType not found in hashtable {isNightMission: false, "));
    EXPECT_EQ(log.lines().size(), 1u) << "only the missing level type is worth a warning";
}

// Section errors name the record by its place, 1/2, whereas the missing reqDamage is reported
// under the full key 1-SideMissions-2, so the level type has been read by then.
TEST(LevelMeta, a_record_without_a_section_or_a_required_figure_fails) {
    struct Case {
        std::function<void(PlistTable&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {[](PlistTable& r) { r.erase("levelSpecs"); }, "Level record 1/2 lacks \"levelSpecs\""},
        {[](PlistTable& r) { r.erase("levelUnlocks"); }, "Level record 1/2 lacks \"levelUnlocks\""},
        {[](PlistTable& r) { r.at("levelRequirements").get<Hashtable>()->get()->erase("reqDamage"); },
         "Level 1-SideMissions-2 requirements lacks \"reqDamage\""},
        {[](PlistTable& r) { r.at("levelRequirements").get<Hashtable>()->get()->at("reqClip") = "five"; },
         "Key reqClip holds \"five\", not a decimal integer"},
    };
    for (const Case& c : cases) {
        Hashtable record = levelRecord();
        c.damage(*record);
        LevelMeta level;
        try {
            level.InitWithDic(record, 1, 2);
            // Reached when loading did not throw; ADD_FAILURE does not leave the function, so the
            // other cases still run.
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const DataError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(LevelModel, reads_and_writes_its_saved_form) {
    const Hashtable saved = makeHashtable({{"status", "Cleared"}, {"levelNumber", "4"}, {"levelStars", "3"}});
    LevelModel model;
    model.FromHash(saved);
    EXPECT_EQ(model.status, LevelLockState::Cleared);
    EXPECT_EQ(model.levelNumber, "4");
    EXPECT_EQ(model.levelStars, "3");
    EXPECT_EQ(*model.ToHashTable(), *saved);

    // Status may also be a number kept as text: "1" maps to Unlocked. The same model is loaded
    // again, so the earlier Cleared must be replaced.
    model.FromHash(makeHashtable({{"status", "1"}, {"levelNumber", "0"}, {"levelStars", "0"}}));
    EXPECT_EQ(model.status, LevelLockState::Unlocked);
}

// Each table breaks status in its own way: wrong letter case, a number with no matching state, no
// status at all, and an integer where text is expected.
TEST(LevelModel, an_unreadable_status_is_a_casting_failure) {
    for (const Hashtable& saved :
         {makeHashtable({{"status", "cleared"}}), makeHashtable({{"status", "3"}}),
          makeHashtable({{"levelNumber", "1"}}), makeHashtable({{"status", std::int32_t{1}}})}) {
        // A new capture for each case keeps an earlier case's log line from satisfying this one.
        LogCapture log;
        LevelModel model;
        EXPECT_THROW(model.FromHash(saved), DataError);
        EXPECT_TRUE(log.has(LogLevel::Error, "Casting Failed"));
    }
}

}  // namespace
}  // namespace game
