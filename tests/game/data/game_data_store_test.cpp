/*
 * Tests the store that turns the static document into cars, weapons and levels and keeps the
 * player's saved state. Tests on the fixture start from loaded data with no state file written
 * yet; the others build a store by hand and feed it damaged documents. Plain setters change only
 * the table in memory, while saving operations write the whole table to the file, so memory and
 * file are checked apart. Failures to read or write show up in the log, which is why many checks
 * capture it.
 */
#include "game/data/game_data_store.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <iterator>

#include "engine/core/log.h"
#include "engine/io/plist_codec.h"
#include "engine/io/save_monitor.h"
#include "tests/game/data/store_fixture.h"
#include "tests/support/temp_folder.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::io::Hashtable;
using engine::io::makeArrayList;
using engine::io::makeHashtable;
using engine::io::PlistValue;
using test_support::TempFolder;

class GameDataStoreTest : public ::testing::Test {
protected:
    void SetUp() override { testing::loadFixtures(store, folder.path()); }

    // Reads the file back from disk instead of asking the store. The check is not a fatal one
    // because gtest allows those only in functions that return void; after a failed parse the
    // caller still gets a table.
    Hashtable savedState() const {
        Hashtable table;
        EXPECT_TRUE(engine::io::PlistCodec::parseFile(store.gameStatePath(), table));
        return table;
    }
    // Tells only that a file exists, not when it was written. A test that wants to see a
    // particular call write removes the file first.
    bool fileWritten() const { return std::filesystem::exists(store.gameStatePath()); }
    // A deep copy of the saved state in memory.
    static Hashtable savedStateOf(const GameDataStore& store) {
        // Going through text and back makes the nested tables new as well, so later changes in the
        // store do not reach the copy.
        std::string text;
        EXPECT_TRUE(engine::io::PlistCodec::write(store.gameStateTable, text));
        Hashtable copy;
        EXPECT_TRUE(engine::io::PlistCodec::parse(text, copy));
        return copy;
    }

    // Declared before the store, so the folder with the state file outlives it.
    TempFolder folder;
    GameDataStore store;
};

TEST_F(GameDataStoreTest, turns_each_section_into_models) {
    EXPECT_EQ(store.allCars().size(), 2u);
    EXPECT_EQ(store.allWeapons().size(), 2u);
    EXPECT_EQ(store.getCarModelForKey("coupe")->goldPrice, 160);
    EXPECT_EQ(store.getWeaponModelForKey("AWP")->price, 12000);
    EXPECT_EQ(store.getWeaponModelForKey("M24")->upgradesHashTable.size(), 8u);
    std::vector<std::string> keys;
    for (const auto& entry : store.allLevels()) {
        keys.push_back(entry.first);
    }
    // Sorted first, so the order in which the store lists its levels does not matter.
    std::sort(keys.begin(), keys.end());
    // A key is made of region, mission type and place in that region's list, counted from 0:
    // "1-SideMissions-2" is the third side mission of region 1.
    EXPECT_EQ(keys, (std::vector<std::string>{"0-MainMissions-0", "0-MainMissions-1", "0-SideMissions-0",
                                              "1-MainMissions-0", "1-SideMissions-0", "1-SideMissions-1",
                                              "1-SideMissions-2"}));
    EXPECT_EQ(store.getLevelForKey("1-SideMissions-2")->LevelInfo().levelName, "Dock 2");
    EXPECT_EQ(store.getPlayerModel()->playerKey, "player");
    EXPECT_EQ(store.getMiscModel()->miscModelKey, "misc");
}

TEST_F(GameDataStoreTest, look_ups_answer_only_when_ready) {
    // The models are loaded already; clearing this flag is enough to make the look-ups answer
    // null.
    store.isReady = false;
    EXPECT_EQ(store.getCarModelForKey("pickup"), nullptr);
    EXPECT_EQ(store.getWeaponModelForKey("M24"), nullptr);
    EXPECT_EQ(store.getLevelForKey("0-MainMissions-0"), nullptr);
    EXPECT_EQ(store.getPlayerModel(), nullptr);
    EXPECT_EQ(store.getMiscModel(), nullptr);
    store.isReady = true;
    EXPECT_NE(store.getCarModelForKey("pickup"), nullptr);
    // Once the store is ready, null means an unknown key, and letter case counts: "m24" is not
    // "M24". A caller cannot tell from null alone which of the two reasons applies.
    EXPECT_EQ(store.getCarModelForKey("tank"), nullptr);
    EXPECT_EQ(store.getWeaponModelForKey("m24"), nullptr);
}

TEST_F(GameDataStoreTest, counts_levels_by_a_plain_substring_test) {
    EXPECT_EQ(store.GetTotalNumberOfPlistLevels(LevelTypeEnum::MainMissions, 0), 2);
    EXPECT_EQ(store.GetTotalNumberOfPlistLevels("SideMissions", 1), 3);
    EXPECT_EQ(store.GetTotalNumberOfPlistLevels(LevelTypeEnum::SideMissions, 5), 0);

    // Twelve regions, with one main mission in region 1 and one in region 11.
    const Hashtable document =
        GameDataStore::readStaticDocument(engine::io::readText(testing::fixture("StaticData.plist")).value());
    const auto& regions =
        **(*document->at("Levels").get<Hashtable>())->at("allLevels").get<engine::io::ArrayList>();
    // One complete record is borrowed from region 0 and used for both missions below, so that the
    // parser accepts them.
    const PlistValue record =
        (**(*regions[0].get<Hashtable>())->at("MainMissions").get<engine::io::ArrayList>())[0];
    auto many = makeArrayList();
    for (int region = 0; region < 12; ++region) {
        const bool used = region == 1 || region == 11;
        many->push_back(makeHashtable({{"MainMissions", used ? makeArrayList({record}) : makeArrayList()}}));
    }
    store.createModelTables();
    store.ParseLevelModel(makeHashtable({{"allLevels", many}}));
    EXPECT_EQ(store.GetTotalNumberOfPlistLevels(LevelTypeEnum::MainMissions, 11), 1);
    // The keys are "1-MainMissions-0" and "11-MainMissions-0". The text for region 1 occurs in
    // both, which gives 2; the text for region 11 occurs only in the second, which gives 1.
    EXPECT_EQ(store.GetTotalNumberOfPlistLevels(LevelTypeEnum::MainMissions, 1), 2);
}

TEST_F(GameDataStoreTest, reads_and_sets_the_saved_figures_without_writing) {
    EXPECT_EQ(store.GetCurrentGold(), 10);
    EXPECT_EQ(store.GetCurrentMoney(), 1000);
    EXPECT_EQ(store.GetCurrentEnergy(), 10);
    EXPECT_EQ(store.GetCurrentXp(), 0);
    EXPECT_EQ(store.GetEquippedWeapnKey(), "M24");
    EXPECT_EQ(store.GetEquippedCarKey(), "pickup");
    EXPECT_EQ(store.GetPowerupValue("slowmo"), 2);
    EXPECT_EQ(store.GetPowerupValue("shield"), 3) << "a power-up the state does not hold counts 3";
    EXPECT_EQ(store.getEnergyTimer(), "");

    store.SetCurrentGold(12);
    store.SetCurrentMoney(900);
    store.SetCurrentEnergy(7);
    store.SetCurrentXp(30);
    store.SetPowerupValue("spotter", 0);
    store.SaveWeaponUpgradeState("M24", "au", "2");
    // Neither loading the fixtures nor the setters above may have created the file.
    EXPECT_FALSE(fileWritten());
    EXPECT_EQ(store.GetCurrentGold(), 12);
    EXPECT_EQ(store.GetCurrentMoney(), 900);
    EXPECT_EQ(store.GetCurrentEnergy(), 7);
    EXPECT_EQ(store.GetCurrentXp(), 30);
    EXPECT_EQ(store.GetPowerupValue("spotter"), 0);

    ASSERT_TRUE(store.SaveGameState());
    const Hashtable saved = savedState();
    // A stored value is compared with its type, so the figure must come back as a 32-bit integer,
    // whereas the upgrade level below is kept as text.
    EXPECT_EQ(saved->at("gold"), PlistValue(std::int32_t{12}));
    EXPECT_EQ(saved->at("upgradedWeapons"),
              PlistValue(makeHashtable({{"M24", makeHashtable({{"au", "2"}})}})));
}

TEST_F(GameDataStoreTest, saving_operations_write_the_state_file) {
    // The names serve only to tell in a failure message which operation did not write.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"SaveCarHealth", [&] { store.SaveCarHealth("pickup", 40); }},
        {"SaveEquippedWeapon", [&] { store.SaveEquippedWeapon("AWP"); }},
        {"SaveEquippedCar", [&] { store.SaveEquippedCar("coupe"); }},
        {"BuyThisWeapon", [&] { store.BuyThisWeapon("AWP"); }},
        {"BuyThisCar", [&] { store.BuyThisCar("coupe"); }},
        {"setEnergyTimer", [&] { store.setEnergyTimer("2026-12-23T09:17:02.0000000Z"); }},
    };
    for (const auto& [name, operation] : operations) {
        // Without this, the file left by the operation before would hide one that does not save.
        std::filesystem::remove(store.gameStatePath());
        operation();
        EXPECT_TRUE(fileWritten()) << name;
    }
    // The last write came from setEnergyTimer, yet the file shows what all the operations did,
    // because each save writes the whole table.
    const Hashtable saved = savedState();
    // Buying the coupe stores no health for it; that entry first appears when its health is asked
    // for or saved.
    EXPECT_EQ(saved->at("carHealths"), PlistValue(makeHashtable({{"pickup", std::int32_t{40}}})));
    EXPECT_EQ(saved->at("equippedGun"), PlistValue("AWP"));
    EXPECT_EQ(saved->at("equippedCar"), PlistValue("coupe"));
    EXPECT_EQ(saved->at("energyTimer"), PlistValue("2026-12-23T09:17:02.0000000Z"));
    // Owned weapons and cars share one table, in which each key is also its own value.
    EXPECT_EQ(saved->at("isBought"),
              PlistValue(
                  makeHashtable({{"M24", "M24"}, {"pickup", "pickup"}, {"AWP", "AWP"}, {"coupe", "coupe"}})));
    EXPECT_TRUE(store.IsWeaponBought("AWP"));
    EXPECT_TRUE(store.IsCarBought("coupe"));
    EXPECT_FALSE(store.IsWeaponBought("awp"));
    EXPECT_EQ(store.getEnergyTimer(), "2026-12-23T09:17:02.0000000Z");
}

TEST_F(GameDataStoreTest, a_save_that_fails_is_told_once_and_the_next_save_writes_what_is_in_memory) {
    // The monitor is shared by the whole process, so its state is cleared here and again at the
    // end, to keep other tests out of this count.
    engine::io::SaveMonitor& monitor = engine::io::SaveMonitor::shared();
    monitor.reset();
    int told = 0;
    const int listener = monitor.failed.add([&] { ++told; });
    // A good save first, so there is a file whose contents the failing saves must leave as they
    // are.
    ASSERT_TRUE(store.SaveGameState());
    const Hashtable before = savedState();

    LogCapture log;
    // The simulated failure lasts until it is set to 0, so the three saves that follow all fail.
    engine::io::simulateWriteFailure(ENOSPC);
    store.SetCurrentMoney(5000);
    EXPECT_FALSE(store.SaveGameState());
    store.SaveEquippedWeapon("AWP");
    store.BuyThisCar("coupe");
    engine::io::simulateWriteFailure(0);

    // Three saves failed, but the listener hears of the first one only.
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(log.has(LogLevel::Warning,
                        "Progress could not be saved. The game goes on and tries again at the next save."));
    // The file still holds the state from before the failures, and it is the only entry in the
    // folder: no half-written file is left beside it.
    EXPECT_EQ(PlistValue(savedState()), PlistValue(before));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    // Memory keeps every change although none of them reached the disk.
    EXPECT_EQ(store.GetCurrentMoney(), 5000);
    EXPECT_EQ(store.GetEquippedWeapnKey(), "AWP");

    store.SetCurrentGold(7);
    ASSERT_TRUE(store.SaveGameState());
    EXPECT_TRUE(log.has(LogLevel::Info, "Progress is saved again"));
    // One successful save brings over the changes of all the failed ones together with the new
    // gold.
    const Hashtable after = savedState();
    EXPECT_EQ(after->at("money"), PlistValue(std::int32_t{5000}));
    EXPECT_EQ(after->at("gold"), PlistValue(std::int32_t{7}));
    EXPECT_EQ(after->at("equippedGun"), PlistValue("AWP"));
    EXPECT_TRUE(store.IsCarBought("coupe"));

    // A failure after the saves recovered is told again.
    engine::io::simulateWriteFailure(EROFS);
    store.SaveEquippedCar("coupe");
    engine::io::simulateWriteFailure(0);
    // The good save in between ended the first run of failures, so this one counts as new: 1 + 1 =
    // 2.
    EXPECT_EQ(told, 2);
    // The listener refers to a local variable and must be gone before the test returns.
    monitor.failed.remove(listener);
    monitor.reset();
}

TEST_F(GameDataStoreTest, buying_an_owned_item_changes_nothing) {
    // The fixture already owns the M24, so a second purchase must neither add an entry nor change
    // one.
    store.BuyThisWeapon("M24");
    EXPECT_EQ(store.gameStateTable->at("isBought"),
              PlistValue(makeHashtable({{"M24", "M24"}, {"pickup", "pickup"}})));
}

TEST_F(GameDataStoreTest, a_new_car_gets_full_health_once) {
    EXPECT_EQ(store.GetCarHealth("pickup"), 100);
    EXPECT_FALSE(fileWritten()) << "a stored health is only read";
    // No health is stored for the coupe yet, so this read puts in 100 and saves it. A getter that
    // may write the file matters to anyone who calls it often or expects it to change nothing.
    EXPECT_EQ(store.GetCarHealth("coupe"), 100);
    EXPECT_TRUE(fileWritten());
    EXPECT_EQ(savedState()->at("carHealths"),
              PlistValue(makeHashtable({{"pickup", std::int32_t{100}}, {"coupe", std::int32_t{100}}})));
    std::filesystem::remove(store.gameStatePath());
    store.SaveCarHealth("coupe", 55);
    // SaveCarHealth has just written the file; removing it once more shows that reading the stored
    // 55 writes nothing.
    std::filesystem::remove(store.gameStatePath());
    EXPECT_EQ(store.GetCarHealth("coupe"), 55);
    EXPECT_FALSE(fileWritten());
}

TEST_F(GameDataStoreTest, reads_saved_upgrade_levels) {
    // Starting at -1 shows that the call sets the level to 0 even when it answers false.
    int level = -1;
    EXPECT_FALSE(store.GetUpgradeState("M24", "au", level));
    EXPECT_EQ(level, 0);
    // A saved "0" answers just like no entry: false, with level 0. Only a level above zero, such
    // as the 3 for "bu", gives true.
    store.SaveWeaponUpgradeState("M24", "au", "0");
    store.SaveWeaponUpgradeState("M24", "bu", "3");
    EXPECT_FALSE(store.GetUpgradeState("M24", "au", level));
    EXPECT_EQ(level, 0);
    EXPECT_TRUE(store.GetUpgradeState("M24", "bu", level));
    EXPECT_EQ(level, 3);
    // For a part or a weapon without an entry only the answer is checked, as the variable still
    // holds 3 from the call before.
    EXPECT_FALSE(store.GetUpgradeState("M24", "sc", level));
    EXPECT_FALSE(store.GetUpgradeState("AWP", "bu", level));
}

TEST(GameDataStore, keeps_an_unreadable_state_file_before_the_first_save) {
    TempFolder folder;
    const auto path = folder.path() / "GameStateData.plist";
    // The text breaks off after a key, with neither its value nor the closing tags.
    const std::string broken =
        "<plist version=\"1.0\"><dict><key>gold</key><integer>5</integer><key>money</key>";
    ASSERT_TRUE(engine::io::writeText(path, broken));
    GameDataStore store;
    store.setGameStatePath(path);
    {
        // Each step has a capture of its own, so a message can only come from the step being
        // checked.
        LogCapture log;
        store.parseGameState(broken);
        EXPECT_TRUE(log.contains("Failed to read plist XML"));
    }
    EXPECT_EQ(store.GetCurrentMoney(), 0);
    // The store goes on with an empty state after the failed read, so there is something new to
    // save over the unreadable file.
    store.SetCurrentMoney(50);
    {
        LogCapture log;
        ASSERT_TRUE(store.SaveGameState());
        EXPECT_TRUE(
            log.has(LogLevel::Error, "The saved state could not be read; the unreadable file was kept as " +
                                         path.string() + ".broken"));
    }
    // The copy holds the old text unchanged, while the original path gets the new state, which the
    // reloaded store reads below.
    EXPECT_EQ(engine::io::readText(path.string() + ".broken"), broken);
    {
        LogCapture log;
        ASSERT_TRUE(store.SaveGameState());
        EXPECT_FALSE(log.contains("unreadable")) << "the broken file is kept once";
    }
    GameDataStore reloaded;
    reloaded.parseGameState(engine::io::readText(path).value());
    EXPECT_EQ(reloaded.GetCurrentMoney(), 50);
}

// Covers two kinds of damage. A document that cannot be read at all is kept at the next save. One
// that reads, but holds a value of the wrong type, is kept when an operation needs that value and
// replaces it. Either way the player's file survives under the name ending in ".broken".
TEST(GameDataStore, a_hostile_state_file_is_kept_before_a_save_resets_it) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>";
    const std::string money = "<key>money</key><integer>40</integer>";
    std::string deep = head + "<key>levelStatus</key>";
    // Every array is closed again, so the depth of 200,000 levels is the only thing that makes
    // this document unreadable.
    for (int i = 0; i < 200000; ++i) {
        deep += "<array>";
    }
    for (int i = 0; i < 200000; ++i) {
        deep += "</array>";
    }
    deep += "</dict></plist>";
    const std::string unreadable = "could not be read; the unreadable file was kept as ";
    // The change is the operation that runs into the damaged value, and the reason is the middle
    // part of the log line expected for it.
    struct Case {
        const char* name;
        std::string contents;
        std::function<void(GameDataStore&)> change;
        std::string reason;
    };
    const auto addMoney = [](GameDataStore& store) { store.SetCurrentMoney(store.GetCurrentMoney() + 10); };
    // The first cases fail as whole documents: too deep, UTF-16 declared over single-byte text, a
    // lone byte E9 that is not valid UTF-8, a zero character that XML forbids, an empty key. From
    // "money as text" on, the document reads and only one value has the wrong type.
    const Case cases[] = {
        {"deep", deep, addMoney, unreadable},
        {"unknown encoding",
         "<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist version=\"1.0\"><dict>" + money +
             "</dict></plist>",
         addMoney, unreadable},
        {"not its encoding", head + money + "<key>equippedGun</key><string>M\xE9</string></dict></plist>",
         addMoney, unreadable},
        {"forbidden character",
         head + money + "<key>equippedGun</key><string>M24&#0;</string></dict></plist>", addMoney,
         unreadable},
        {"empty key", head + money + "<key></key><integer>1</integer></dict></plist>", addMoney, unreadable},
        {"money as text", head + "<key>money</key><string>40</string></dict></plist>", addMoney,
         "held money as text, not int32; the file was kept as "},
        {"owned items as text", head + money + "<key>isBought</key><string>M24</string></dict></plist>",
         [](GameDataStore& store) { store.BuyThisWeapon("AWP"); },
         "held isBought as text, not hashtable; the file was kept as "},
        {"car health as text",
         head + money +
             "<key>carHealths</key><dict><key>pickup</key><string>full</string></dict></dict></plist>",
         [](GameDataStore& store) { EXPECT_EQ(store.GetCarHealth("pickup"), 100); },
         "held pickup as text, not int32; the file was kept as "},
        {"progress as a dict", head + money + "<key>levelStatus</key><dict/></dict></plist>",
         [](GameDataStore& store) {
             // UnlockNextMission is what touches levelStatus, and it needs a level. This one has
             // all five sections, with the ones that do not matter here left empty.
             LevelMeta level;
             level.InitWithDic(
                 engine::io::makeHashtable({
                     {"levelRequirements",
                      engine::io::makeHashtable(
                          {{"reqClip", "1"}, {"reqZoom", "1"}, {"reqRange", "1"}, {"reqDamage", "1"}})},
                     {"levelUnlocks", engine::io::makeHashtable()},
                     {"levelInfo", engine::io::makeHashtable({{"levelType", "MainMissions"}})},
                     {"levelRewards", engine::io::makeHashtable()},
                     {"levelSpecs", engine::io::makeHashtable()},
                 }),
                 0, 0);
             store.UnlockNextMission(level);
         },
         "held levelStatus as hashtable, not list; the file was kept as "},
    };
    for (const Case& c : cases) {
        // A folder and a store for each case, so that one case's kept file cannot pass for
        // another's.
        TempFolder folder;
        const auto path = folder.path() / "GameStateData.plist";
        ASSERT_TRUE(engine::io::writeText(path, c.contents));
        GameDataStore store;
        store.setGameStatePath(path);
        LogCapture log;
        store.parseGameState(c.contents);
        c.change(store);
        ASSERT_TRUE(store.SaveGameState()) << c.name;
        // The ending about the reset belongs only to documents that could be read, since there a
        // single value was replaced.
        EXPECT_TRUE(
            log.has(LogLevel::Error, "The saved state " + c.reason + path.string() + ".broken" +
                                         (c.reason == unreadable ? "" : " before the value was reset")))
            << c.name;
        EXPECT_EQ(engine::io::readText(path.string() + ".broken"), c.contents) << c.name;
        GameDataStore reloaded;
        LogCapture reloading;
        reloaded.parseGameState(engine::io::readText(path).value());
        // A failed read logs a message containing "plist", so its absence shows that the new file
        // parses.
        EXPECT_FALSE(reloading.contains("plist")) << c.name << ": the rewritten file reads back";
    }
}

TEST_F(GameDataStoreTest, refuses_an_empty_key_and_never_saves_one) {
    // The name is also the start of the expected log line. SaveWeaponUpgradeState appears twice
    // because either of its two keys may be the empty one.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"BuyThisWeapon", [&] { store.BuyThisWeapon(""); }},
        {"BuyThisCar", [&] { store.BuyThisCar(""); }},
        {"SaveCarHealth", [&] { store.SaveCarHealth("", 40); }},
        {"GetCarHealth", [&] { EXPECT_EQ(store.GetCarHealth(""), 100); }},
        {"SetPowerupValue", [&] { store.SetPowerupValue("", 1); }},
        {"SaveWeaponUpgradeState", [&] { store.SaveWeaponUpgradeState("", "au", "1"); }},
        {"SaveWeaponUpgradeState", [&] { store.SaveWeaponUpgradeState("M24", "", "1"); }},
    };
    // A deep copy is needed: a handle on the live table would change with it, and the comparison
    // could never fail.
    const Hashtable before = savedStateOf(store);
    for (const auto& [name, operation] : operations) {
        LogCapture log;
        operation();
        EXPECT_TRUE(log.has(
            LogLevel::Error,
            std::string(name) + " was given an empty key; the saved state takes none, nothing was saved"));
        EXPECT_EQ(*savedStateOf(store), *before) << name;
    }
    ASSERT_TRUE(store.SaveGameState());
    EXPECT_EQ(*savedState(), *before);
}

TEST(GameDataStore, a_bad_record_stops_its_list_and_keeps_the_records_before_it) {
    GameDataStore store;
    // Set by hand, since nothing here loads the store fully and the look-ups would otherwise
    // answer null for every key.
    store.isReady = true;
    const Hashtable document =
        GameDataStore::readStaticDocument(engine::io::readText(testing::fixture("StaticData.plist")).value());
    auto& weapons =
        **(*document->at("Weapons").get<Hashtable>())->at("allWeapons").get<engine::io::ArrayList>();
    (*weapons[1].get<Hashtable>())->erase("Upgrades");
    auto& cars = **(*document->at("Cars").get<Hashtable>())->at("allCars").get<engine::io::ArrayList>();
    // The text takes place 1 and moves the coupe to place 2. Reading stops at 1, so the coupe is
    // not loaded although its own record is intact.
    cars.insert(cars.begin() + 1, PlistValue("not a car"));
    document->erase("Levels");
    LogCapture log;
    // The sections do not depend on each other: with one weapon damaged, one car entry wrong and
    // the levels gone, the first weapon and the first car still load.
    store.parseStaticSections(document);
    EXPECT_NE(store.getWeaponModelForKey("M24"), nullptr);
    EXPECT_EQ(store.getWeaponModelForKey("AWP"), nullptr);
    EXPECT_NE(store.getCarModelForKey("pickup"), nullptr);
    EXPECT_EQ(store.getCarModelForKey("coupe"), nullptr);
    EXPECT_TRUE(store.allLevels().empty());
    EXPECT_TRUE(
        log.has(LogLevel::Error, "The weapon list stopped at weapon 1: Weapon AWP lacks \"Upgrades\""));
    EXPECT_TRUE(
        log.has(LogLevel::Error, "The car list stopped at car 1: A car record is a text, not a hashtable"));
    EXPECT_TRUE(log.contains("Key Levels not found in hashtable"));
}

}  // namespace
}  // namespace game
