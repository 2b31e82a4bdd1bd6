/*
 * Builds one weapon from its static record and answers questions about its upgrade levels. Loading
 * fills the figures and prices, then gathers the eight upgrade lists into a single table keyed by
 * upgrade name. The lookups rely on those names alone: a part's code followed by a level number
 * finds an entry, and the names containing the code are counted. That count equals the highest
 * level only while a part's names run from 1 without gaps.
 */
#include "game/data/weapon_model.h"

#include "engine/core/log.h"
#include "game/data/data_error.h"
#include "game/data/data_reading.h"

namespace game {

void WeaponModel::initWithDic(const engine::io::Hashtable& record) {
    // Emptied first, since names left from an earlier call would be reported as repeats.
    upgradesHashTable.clear();
    const std::string recordName = "Weapon record";
    // Read before the other entries so that later errors can name the weapon.
    gunKey = requireText(record, "gunKey", recordName);
    const std::string weaponName = "Weapon " + gunKey;
    modelWeaponStats.fireRate = static_cast<float>(requireInt(record, "fireRate", weaponName));
    modelWeaponStats.damage = static_cast<float>(requireInt(record, "damage", weaponName));
    modelWeaponStats.clipSize = requireInt(record, "clipSize", weaponName);
    modelWeaponStats.kickPower = static_cast<float>(requireInt(record, "kickPower", weaponName));
    modelWeaponStats.zoomValue = requireInt(record, "maxZoom", weaponName);
    nameOfGun = requireText(record, "name", weaponName);
    modelWeaponStats.reloadTime = parseDataFloat(requireText(record, "reloadTime", weaponName), "reloadTime");
    modelWeaponStats.stability = parseDataFloat(requireText(record, "stability", weaponName), "stability");
    modelWeaponStats.range = parseDataFloat(requireText(record, "range", weaponName), "range");
    // Prices are optional, unlike the figures above: a missing one becomes 0.
    price = optionalIntFromText(record, "price").value_or(0);
    goldPrice = optionalIntFromText(record, "priceGold").value_or(0);

    const engine::io::Hashtable upgrades = requireTable(record, "Upgrades", weaponName);
    for (std::string_view listName : kUpgradeLists) {
        const engine::io::ArrayList list = requireList(upgrades, listName, weaponName + " upgrades");
        for (const engine::io::PlistValue& element : *list) {
            auto upgrade = std::make_shared<GenericUpgradeModel>();
            upgrade->initWithHashTable(requireTableValue(element, "An upgrade of " + weaponName));
            // Copied because the error text below needs the name after the pointer may have been
            // moved from.
            const std::string upgradeKey = upgrade->key;
            // All eight lists share this table, so a name must be unique across the whole weapon,
            // not just within its list.
            if (!upgradesHashTable.emplace(upgradeKey, std::move(upgrade)).second) {
                throw DataError(DataError::Kind::Format,
                                weaponName + " has the upgrade " + upgradeKey + " more than once");
            }
        }
    }
}

int WeaponModel::howManyUpgradesOfThisType(Utilities::UpgradeType type) const {
    const auto code = Utilities::getUniqueIdForUpgradeType(type);
    if (!code) {
        return 0;
    }
    int count = 0;
    for (const auto& entry : upgradesHashTable) {
        // With "bu1", "bu2" and "bu3" in the table, Muzzle counts 3.
        if (entry.first.find(*code) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

bool WeaponModel::isUpgradeValid(Utilities::UpgradeType type, int level) const {
    // Only the upper end is tested, so level 0 passes even for a part without upgrades.
    return level <= howManyUpgradesOfThisType(type);
}

std::shared_ptr<GenericUpgradeModel> WeaponModel::getUpgradeModelForKey(Utilities::UpgradeType type,
                                                                        int level) const {
    const auto code = Utilities::getUniqueIdForUpgradeType(type);
    if (code) {
        auto found = upgradesHashTable.find(std::string(*code) + std::to_string(level));
        if (found != upgradesHashTable.end()) {
            return found->second;
        }
    }
    // Both a type without a code and a level without an entry end here.
    engine::Log::error("A Generic Model for an upgrade was not found  " + Utilities::upgradeTypeName(type) +
                       " " + std::to_string(level));
    return nullptr;
}

}  // namespace game
