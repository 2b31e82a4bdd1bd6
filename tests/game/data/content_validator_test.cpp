/*
 * Checks the game data validator, first on two whole data folders and then on data with known
 * faults. For the fault cases the fixture files are parsed into tables, one entry is damaged in
 * place, and the tables are written back to text for the validator to read. The small access
 * helpers return references into the shared tables, so an edit through them changes the data that
 * is written out. The last test feeds plist text by hand to show that errors from the codec and
 * from the game's own loader also come back as problems.
 */
#include "game/data/content_validator.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/io/files.h"
#include "engine/io/plist_codec.h"
#include "tests/game/data/store_fixture.h"

namespace game {
namespace {

using engine::io::ArrayList;
using engine::io::Hashtable;
using engine::io::PlistTable;

// Parses the file anew on each call, so the caller gets tables it may damage. A failed parse marks
// the test as failed but does not stop it.
Hashtable load(std::string_view name) {
    Hashtable table;
    EXPECT_TRUE(engine::io::PlistCodec::parseFile(testing::fixture(name), table));
    return table;
}

// The way back from tables to text, so the validator gets its input in the form a file would have.
std::string text(const Hashtable& table) {
    std::string out;
    EXPECT_TRUE(engine::io::PlistCodec::write(table, out));
    return out;
}

// The const covers the handle and not the table behind it, which is why the damage functions can
// edit through a const Hashtable. The key must exist and hold a table, since neither is checked
// here.
PlistTable& at(const Hashtable& table, std::string_view key) {
    return **table->find(key)->second.get<Hashtable>();
}
PlistTable& dictAt(PlistTable& table, std::string_view key) {
    return **table.find(key)->second.get<Hashtable>();
}
engine::io::PlistArray& listAt(PlistTable& table, std::string_view key) {
    return **table.find(key)->second.get<ArrayList>();
}
// The index must lie inside the list and the entry must be a table.
PlistTable& element(engine::io::PlistArray& list, std::size_t i) {
    return **list[i].get<Hashtable>();
}
// The first main mission of region 0.
PlistTable& firstLevel(const Hashtable& data) {
    // Region 0, list MainMissions, index 0: the problem texts call this mission 0-MainMissions-0.
    return element(listAt(element(listAt(at(data, "Levels"), "allLevels"), 0), "MainMissions"), 0);
}

TEST(ContentValidator, the_fixture_data_is_clean) {
    // Comparing with an empty list, and not just asking whether it is empty, makes a failure print
    // the problems found.
    EXPECT_EQ(validateGameData(testing::fixture("")), std::vector<std::string>{});
}

TEST(ContentValidator, the_bundled_data_is_clean) {
    EXPECT_EQ(validateGameData(STILLSHOT_ASSETS), std::vector<std::string>{});
}

TEST(ContentValidator, reports_each_fault_on_its_own_line) {
    // The damage function gets both tables and edits one of them; the problem is the full line
    // expected, with the file name and the path to the fault.
    struct Case {
        std::function<void(const Hashtable& data, const Hashtable& state)> damage;
        std::string problem;
    };
    const Case cases[] = {
        {[](const Hashtable& d, const Hashtable&) {
             dictAt(firstLevel(d), "levelUnlocks")["gunToUnlock"] = "Zooka";
         },
         "StaticData.plist: 0-MainMissions-0 > levelUnlocks: \"gunToUnlock\" names no weapon: Zooka"},
        {[](const Hashtable& d, const Hashtable&) {
             dictAt(firstLevel(d), "levelUnlocks")["levelToUnlock"] = "0-SideMissions-9";
         },
         "StaticData.plist: 0-MainMissions-0 > levelUnlocks: \"levelToUnlock\" names no mission: "
         "0-SideMissions-9"},
        {[](const Hashtable& d, const Hashtable&) {
             // The value is a real mission type, but the mission sits in the MainMissions list,
             // and the two have to agree.
             dictAt(firstLevel(d), "levelInfo")["levelType"] = "SideMissions";
         },
         "StaticData.plist: 0-MainMissions-0 > levelInfo: \"levelType\" SideMissions does not match its list "
         "MainMissions"},
        {[](const Hashtable& d, const Hashtable&) {
             // A missing key is reported under the table that should hold it, so the path ends at
             // levelRequirements here and at the mission itself in the next case.
             dictAt(firstLevel(d), "levelRequirements").erase("reqZoom");
         },
         "StaticData.plist: 0-MainMissions-0 > levelRequirements: \"reqZoom\" is missing"},
        {[](const Hashtable& d, const Hashtable&) { firstLevel(d).erase("levelSpecs"); },
         "StaticData.plist: 0-MainMissions-0: \"levelSpecs\" is missing"},
        {[](const Hashtable& d, const Hashtable&) {
             // The text holds a number, yet the type counts and no conversion is tried.
             element(listAt(at(d, "Weapons"), "allWeapons"), 0)["damage"] = "100";
         },
         "StaticData.plist: Weapons > allWeapons[0] (M24): \"damage\" must be an integer, found text"},
        {[](const Hashtable& d, const Hashtable&) {
             auto& barrels = listAt(dictAt(element(listAt(at(d, "Weapons"), "allWeapons"), 0), "Upgrades"),
                                    "BarrelUpgrade");
             // Removes the second entry, so level 1 is followed by level 3 and the run has a gap.
             barrels.erase(barrels.begin() + 1);
         },
         "StaticData.plist: Weapons > allWeapons[0] (M24): the levels of bu must run from 1 without gaps"},
        {[](const Hashtable& d, const Hashtable&) {
             auto& upgrades = dictAt(element(listAt(at(d, "Weapons"), "allWeapons"), 0), "Upgrades");
             // The leading zero is the fault: the code au must be followed directly by a level
             // from 1, as in au1.
             element(listAt(upgrades, "AmmoUpgrade"), 0)["uniqueName"] = "au01";
         },
         "StaticData.plist: Weapons > allWeapons[0] (M24) > Upgrades > AmmoUpgrade[0]: \"uniqueName\" au01 "
         "must be "
         "an upgrade code followed by a level from 1"},
        {[](const Hashtable& d, const Hashtable&) {
             // The first car already has this key. The repeat is reported at the later entry,
             // index 1.
             element(listAt(at(d, "Cars"), "allCars"), 1)["carKey"] = "pickup";
         },
         "StaticData.plist: Cars > allCars[1] (pickup): the car key is used more than once"},
        {[](const Hashtable&, const Hashtable& s) { (*s)["equippedGun"] = "Zooka"; },
         "GameStateData.plist: \"equippedGun\" names no weapon: Zooka"},
        {[](const Hashtable&, const Hashtable& s) { (*s)["equippedCar"] = "coupe"; },
         "GameStateData.plist: \"equippedCar\" coupe is not in \"isBought\""},
        {[](const Hashtable&, const Hashtable& s) { s->erase("money"); },
         "GameStateData.plist: \"money\" is missing"},
        {[](const Hashtable&, const Hashtable& s) { (*s)["energy"] = std::int32_t{11}; },
         "GameStateData.plist: \"energy\" must lie between 0 and 10, found 11"},
    };
    // Both tables are loaded again for every case because the damage is done in place; otherwise
    // earlier faults would pile up in later cases.
    for (const Case& c : cases) {
        const Hashtable data = load("StaticData.plist");
        const Hashtable state = load("GameStateData.plist");
        c.damage(data, state);
        const std::vector<std::string> problems = validateGameDataTexts(text(data), text(state));
        // Searches for the line instead of comparing the whole list, since one damaged entry may
        // cause further problems.
        EXPECT_NE(std::find(problems.begin(), problems.end(), c.problem), problems.end())
            << "expected: " << c.problem << "\ngot:\n"
            << ::testing::PrintToString(problems);
    }
}

TEST(ContentValidator, codec_and_game_loader_errors_are_problems) {
    // The state text is left undamaged, so the problems looked for below come from the static data
    // alone.
    const std::string state = engine::io::readText(testing::fixture("GameStateData.plist")).value();
    // The price 99999999999 is above 2147483647, the largest 32-bit integer, so the codec rejects
    // the value before any game rule is applied.
    const std::vector<std::string> problems = validateGameDataTexts(
        "<plist version=\"1.0\"><dict><key>Cars</key><dict><key>allCars</key><array><dict><key>carKey</key>"
        "<string>x</string><key>price</key><integer>99999999999</integer></dict></array></dict></dict></"
        "plist>",
        state);
    EXPECT_NE(
        std::find(problems.begin(), problems.end(),
                  "StaticData.plist: Did not load plist value correctly for key in node: price, integer"),
        problems.end())
        << ::testing::PrintToString(problems);
    // This text is well-formed and passes the codec. The game loader then stops at the car without
    // a name, which the "(game loader)" part of the prefix marks.
    const std::vector<std::string> loaderProblems = validateGameDataTexts(
        "<plist version=\"1.0\"><dict><key>Cars</key><dict><key>allCars</key><array><dict><key>carKey</key>"
        "<string>x</string></dict></array></dict></dict></plist>",
        state);
    EXPECT_NE(
        std::find(loaderProblems.begin(), loaderProblems.end(),
                  "StaticData.plist (game loader): The car list stopped at car 0: Car x lacks \"name\""),
        loaderProblems.end())
        << ::testing::PrintToString(loaderProblems);
}

}  // namespace
}  // namespace game
