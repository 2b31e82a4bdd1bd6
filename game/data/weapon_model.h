#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/io/plist_value.h"
#include "game/data/generic_upgrade_model.h"
#include "game/data/utilities.h"
#include "game/data/weapon_stats.h"

namespace game {

/// One weapon of the static data: base figures, prices and every upgrade level of its parts.
/// Shared and read-only once loaded.
class WeaponModel {
public:
    using UpgradeTable = std::unordered_map<std::string, std::shared_ptr<GenericUpgradeModel>,
                                            engine::io::PlistKeyHash, std::equal_to<>>;

    /// Base figures, before upgrades.
    WeaponStats modelWeaponStats;
    std::string nameOfGun;
    std::int32_t price = 0;
    std::int32_t goldPrice = 0;
    /// Every upgrade level of every part, by its unique name ("bu1", "au3", ...).
    UpgradeTable upgradesHashTable;
    std::string gunKey;

    /// The eight upgrade lists of a weapon record, in the order they are read.
    static constexpr std::string_view kUpgradeLists[] = {
        "AmmoUpgrade",   "ClipUpgrade",   "SilencerUpgrade",    "StockUpgrade",
        "BarrelUpgrade", "ScopeUpgrades", "NightVisionUpgrade", "PistolGrip"};

    /// Fills the weapon from its record. Throws DataError when the record lacks a required entry
    /// ("Upgrades" and its eight lists included), holds a wrong kind, or repeats an upgrade name.
    void initWithDic(const engine::io::Hashtable& record);

    /// The number of upgrade names that contain the part's code: the part's highest level.
    int howManyUpgradesOfThisType(Utilities::UpgradeType type) const;
    /// True when the level is at most the part's highest level.
    bool isUpgradeValid(Utilities::UpgradeType type, int level) const;
    /// The level's model (level 3 of Muzzle is "bu3"); reports an error and gives null when missing.
    std::shared_ptr<GenericUpgradeModel> getUpgradeModelForKey(Utilities::UpgradeType type, int level) const;
};

}  // namespace game
