#pragma once

#include <cstdint>
#include <string>

#include "engine/io/plist_value.h"
#include "game/data/weapon_stats.h"

namespace game {

/// One level of one upgradeable part of one weapon, read from an upgrade record of the static data.
class GenericUpgradeModel {
public:
    std::string myName;
    /// The part's code followed by the level from 1 ("bu1" is the first muzzle level).
    std::string key;
    float price = 0;
    std::int32_t goldPrice = 0;
    /// What this level adds to the weapon's figures.
    WeaponStats upgradModelStats;

    /// Fills the level from its record ("name", "uniqueName", "price", optional "priceGold", "stats").
    /// Throws DataError when the record lacks a required entry or holds a wrong kind.
    void initWithHashTable(const engine::io::Hashtable& record);
    /// Adds the record's stat changes; unknown stat keys are reported and skipped.
    void parseStatsHashTable();

private:
    engine::io::Hashtable tempStatsTable;
};

}  // namespace game
