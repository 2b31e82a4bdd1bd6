/*
 * Checks how weapon and car records are turned into models, including the stats type that weapons
 * and their upgrades share. A helper builds a complete weapon record, and the tests load it
 * unchanged or after editing it in place. Base figures go into the model's own stats, and an
 * upgrade becomes a model holding just its change, found by part and level. Bad upgrade stats are
 * logged and skipped, whereas a missing or mistyped required entry raises a DataError.
 */
#include "game/data/weapon_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "engine/core/log.h"
#include "game/data/car_model.h"
#include "game/data/data_error.h"

namespace game {
namespace {

using engine::LogCapture;
using engine::LogLevel;
using engine::io::ArrayList;
using engine::io::Hashtable;
using engine::io::makeArrayList;
using engine::io::makeHashtable;
using engine::io::PlistTable;
using engine::io::PlistValue;
using UpgradeType = Utilities::UpgradeType;

// Makes one upgrade level. The name is derived from the unique name, bu2 giving "Level bu2"; the
// price is text, and there is no gold price, so its default can be checked.
Hashtable upgrade(const std::string& uniqueName, Hashtable stats) {
    return makeHashtable({{"name", "Level " + uniqueName},
                          {"uniqueName", uniqueName},
                          {"price", "250.5"},
                          {"stats", std::move(stats)}});
}

// A weapon with four muzzle levels and two ammo levels; the other lists are empty.
Hashtable weaponRecord() {
    Hashtable upgrades = makeHashtable();
    // Puts in an empty list for each name the model reads, because a record lacking one is refused
    // even when the weapon has no such upgrades.
    for (std::string_view list : WeaponModel::kUpgradeLists) {
        upgrades->emplace(std::string(list), makeArrayList());
    }
    upgrades->at("BarrelUpgrade") = makeArrayList({
        upgrade("bu1", makeHashtable({{"damage", "10"}})),
        upgrade("bu2", makeHashtable({{"damage", "20"}, {"range", "100"}})),
        upgrade("bu3", makeHashtable({{"damage", "30"}})),
        upgrade("bu4", makeHashtable({{"damage", "40"}})),
    });
    upgrades->at("AmmoUpgrade") = makeArrayList({
        upgrade("au1", makeHashtable({{"clip", "2.7"}, {"zoom", "1"}})),
        upgrade("au2", makeHashtable({{"stability", "5.5"}, {"reload", "-0.25"}})),
    });
    // The value types matter: clipSize must be an integer and range is read from text, while
    // priceGold may be text although it is a whole number. price is absent, so its default of 0 is
    // seen.
    return makeHashtable({
        {"name", "Marksman"},
        {"gunKey", "M24"},
        {"damage", std::int32_t{120}},
        {"fireRate", std::int32_t{2}},
        {"clipSize", std::int32_t{5}},
        {"kickPower", std::int32_t{3}},
        {"maxZoom", std::int32_t{6}},
        {"reloadTime", "2.5"},
        {"stability", "40"},
        {"range", "800.5"},
        {"priceGold", "15"},
        {"Upgrades", upgrades},
    });
}

TEST(WeaponStats, sets_every_figure_and_adds_field_by_field) {
    WeaponStats ones(1);
    EXPECT_EQ(ones.damage, 1.0f);
    EXPECT_EQ(ones.zoomValue, 1);
    EXPECT_EQ(ones.silencerValue, 1.0f);
    EXPECT_EQ(ones.kickPower, 1.0f);
    WeaponStats sum = ones + WeaponStats(2);
    EXPECT_EQ(sum, WeaponStats(3));
    EXPECT_EQ(WeaponStats(), WeaponStats(0));
    // Whole-number figures stop at the 32-bit limit.
    const WeaponStats big(std::numeric_limits<std::int32_t>::max() - 1);
    // Twice 2147483646 is 4294967292, past the limit of 2147483647, so the sum is held at that
    // limit.
    EXPECT_EQ((big + big).clipSize, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ((big + big).zoomValue, std::numeric_limits<std::int32_t>::max());
}

TEST(WeaponModel, reads_base_figures_prices_and_upgrades) {
    WeaponModel model;
    model.initWithDic(weaponRecord());
    EXPECT_EQ(model.gunKey, "M24");
    EXPECT_EQ(model.nameOfGun, "Marksman");
    EXPECT_EQ(model.price, 0) << "a record without price costs nothing";
    EXPECT_EQ(model.goldPrice, 15) << "a price kept as text is read through its text";
    const WeaponStats& base = model.modelWeaponStats;
    EXPECT_EQ(base.damage, 120.0f);
    EXPECT_EQ(base.fireRate, 2.0f);
    EXPECT_EQ(base.clipSize, 5);
    EXPECT_EQ(base.kickPower, 3.0f);
    EXPECT_EQ(base.zoomValue, 6);
    EXPECT_EQ(base.reloadTime, 2.5f);
    EXPECT_EQ(base.stability, 40.0f);
    EXPECT_EQ(base.range, 800.5f);
    EXPECT_EQ(base.silencerValue, 0.0f);
    EXPECT_EQ(model.upgradesHashTable.size(), 6u);

    // Levels count from 1: Muzzle has the code bu, so level 2 finds the upgrade bu2.
    const auto bu2 = model.getUpgradeModelForKey(UpgradeType::Muzzle, 2);
    ASSERT_TRUE(bu2);
    EXPECT_EQ(bu2->myName, "Level bu2");
    EXPECT_EQ(bu2->price, 250.5f);
    EXPECT_EQ(bu2->goldPrice, 0);
    EXPECT_EQ(bu2->upgradModelStats.damage, 20.0f);
    EXPECT_EQ(bu2->upgradModelStats.range, 100.0f);

    const auto au1 = model.getUpgradeModelForKey(UpgradeType::Ammo, 1)->upgradModelStats;
    EXPECT_EQ(au1.clipSize, 2) << "clip text 2.7 adds 2";
    EXPECT_EQ(au1.zoomValue, 1);
    const auto au2 = model.getUpgradeModelForKey(UpgradeType::Ammo, 2)->upgradModelStats;
    EXPECT_EQ(au2.stability, 5.5f);
    EXPECT_EQ(au2.reloadTime, -0.25f);
    // Figures that the stats table does not name stay at zero.
    EXPECT_EQ(au2.fireRate + au2.kickPower + au2.silencerValue, 0.0f);
}

TEST(WeaponModel, counts_levels_per_part) {
    WeaponModel model;
    model.initWithDic(weaponRecord());
    EXPECT_EQ(model.howManyUpgradesOfThisType(UpgradeType::Muzzle), 4);
    EXPECT_EQ(model.howManyUpgradesOfThisType(UpgradeType::Ammo), 2);
    EXPECT_EQ(model.howManyUpgradesOfThisType(UpgradeType::Scope), 0);
    EXPECT_TRUE(model.isUpgradeValid(UpgradeType::Muzzle, 4));
    EXPECT_FALSE(model.isUpgradeValid(UpgradeType::Muzzle, 5));

    LogCapture log;
    // Asking for a level past the end returns a null pointer and logs an error instead of
    // throwing, so callers must test the result.
    EXPECT_EQ(model.getUpgradeModelForKey(UpgradeType::Muzzle, 5), nullptr);
    EXPECT_TRUE(log.has(LogLevel::Error, "A Generic Model for an upgrade was not found  Muzzle 5"));
}

// fireRate is a base figure but not a stat key for upgrades, and 1e21 is a readable number that
// does not fit in 32 bits. Both are logged and left out, while zoom from the same table still
// counts.
TEST(WeaponModel, reports_and_skips_unknown_stat_keys) {
    Hashtable record = weaponRecord();
    record->at("Upgrades").get<Hashtable>()->get()->at("ScopeUpgrades") =
        makeArrayList({upgrade("sc1", makeHashtable({{"fireRate", "9"}, {"zoom", "2"}, {"clip", "1e21"}}))});
    LogCapture log;
    WeaponModel model;
    model.initWithDic(record);
    EXPECT_TRUE(log.has(LogLevel::Error,
                        "An erronneous value in one of the stats has been found : fireRate Level sc1"));
    // A whole-number change beyond 32 bits is as erroneous.
    EXPECT_TRUE(
        log.has(LogLevel::Error, "An erronneous value in one of the stats has been found : clip Level sc1"));
    const WeaponStats stats = model.getUpgradeModelForKey(UpgradeType::Scope, 1)->upgradModelStats;
    EXPECT_EQ(stats.fireRate, 0.0f);
    EXPECT_EQ(stats.zoomValue, 2);
    EXPECT_EQ(stats.clipSize, 0);
}

// Each case damages a new record in one place and expects the whole error text. clipSize fails
// because its type is wrong, range because its text is not a number.
TEST(WeaponModel, a_record_missing_what_it_must_hold_stops_the_parse) {
    struct Case {
        std::function<void(PlistTable&)> damage;
        const char* message;
    };
    const Case cases[] = {
        {[](PlistTable& r) { r.erase("Upgrades"); }, "Weapon M24 lacks \"Upgrades\""},
        {[](PlistTable& r) { r.at("Upgrades").get<Hashtable>()->get()->erase("PistolGrip"); },
         "Weapon M24 upgrades lacks \"PistolGrip\""},
        {[](PlistTable& r) { r.erase("damage"); }, "Weapon M24 lacks \"damage\""},
        {[](PlistTable& r) { r.at("clipSize") = "5"; }, "Key clipSize holds a text, not int32"},
        {[](PlistTable& r) { r.at("range") = "far"; }, "Key range holds \"far\", not a decimal number"},
        {[](PlistTable& r) {
             // bu1 already stands in the barrel list, so putting it in the clip list shows that
             // names must be unique across a weapon's lists, not just within one.
             r.at("Upgrades").get<Hashtable>()->get()->at("ClipUpgrade") =
                 makeArrayList({upgrade("bu1", makeHashtable())});
         },
         "Weapon M24 has the upgrade bu1 more than once"},
        {[](PlistTable& r) {
             r.at("Upgrades").get<Hashtable>()->get()->at("ClipUpgrade") = makeArrayList({"cu1"});
         },
         "An upgrade of Weapon M24 is a text, not a hashtable"},
    };
    for (const Case& c : cases) {
        Hashtable record = weaponRecord();
        c.damage(*record);
        WeaponModel model;
        try {
            model.initWithDic(record);
            ADD_FAILURE() << "no error for: " << c.message;
        } catch (const DataError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(CarModel, reads_figures_and_an_optional_gold_price) {
    Hashtable record = makeHashtable({{"name", "Cop Car"},
                                      {"carKey", "copcar"},
                                      {"price", std::int32_t{70000}},
                                      {"durability", std::int32_t{220}},
                                      {"speed", std::int32_t{240}},
                                      {"steering", std::int32_t{55}},
                                      {"acceleration", std::int32_t{9}}});
    CarModel car;
    car.initWithDic(record);
    EXPECT_EQ(car.carName, "Cop Car");
    EXPECT_EQ(car.carKey, "copcar");
    EXPECT_EQ(car.price, 70000);
    // priceGold is optional and defaults to 0, unlike speed, whose loss makes the load fail below.
    EXPECT_EQ(car.goldPrice, 0);
    EXPECT_EQ(car.durability, 220);
    EXPECT_EQ(car.speed, 240);
    EXPECT_EQ(car.steering, 55);
    EXPECT_EQ(car.acceleration, 9);

    record->emplace("priceGold", std::int32_t{450});
    // Loading into the same object again must replace the gold price of 0 with 450.
    car.initWithDic(record);
    EXPECT_EQ(car.goldPrice, 450);

    record->erase("speed");
    EXPECT_THROW(car.initWithDic(record), DataError);
}

}  // namespace
}  // namespace game
