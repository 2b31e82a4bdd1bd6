/*
 * Works out a weapon's figures from its base stats and its saved upgrade levels, and moves those
 * levels between the store and memory. Binding a key finds the model; parsing then reads the level
 * of each upgrade type, keeps it in the status and adds the stats of the levels up to it. Buying
 * runs the other way: raising a level changes only the status, saving writes the status to the
 * store, and a new parse brings the figures up to date. The two previews work on copies and leave
 * the weapon's own state alone.
 */
#include "game/data/weapon_state.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/log.h"
#include "game/data/game_data_store.h"
#include "game/data/plist_keys.h"
#include "game/data/saturating.h"

namespace game {

using UpgradeType = Utilities::UpgradeType;

namespace {

// The order in which the saved levels are read and added up.
constexpr std::array<UpgradeType, 6> kReadOrder = {UpgradeType::Ammo,  UpgradeType::Clip,
                                                   UpgradeType::Body,  UpgradeType::Muzzle,
                                                   UpgradeType::Scope, UpgradeType::Grip};

// The part's field in the status (const or not); null outside the six parts.
template <class Status>
auto* levelField(Status& status, UpgradeType type) {
    using Field = decltype(&status.barrelUpgrade);
    // Part and field names differ in places: Muzzle is held in the barrel field, Body in stock and
    // Grip in pistol. A number cast to the type from outside the six matches no case and reaches
    // the null return.
    switch (type) {
        case UpgradeType::Muzzle:
            return &status.barrelUpgrade;
        case UpgradeType::Ammo:
            return &status.ammoUpgrade;
        case UpgradeType::Body:
            return &status.stockUpgrade;
        case UpgradeType::Grip:
            return &status.pistolUpgrade;
        case UpgradeType::Scope:
            return &status.scopeUpgrade;
        case UpgradeType::Clip:
            return &status.clipUpgrade;
    }
    return static_cast<Field>(nullptr);
}

}  // namespace

void WeaponState::initWeaponStateWithKey(std::string_view key) {
    myWeaponModel = m_store->getWeaponModelForKey(key);
    // By now the earlier model has been replaced by null, while the figures and levels keep their
    // previous values and `stateRead` is not called.
    if (!myWeaponModel) {
        engine::Log::error("The Weapon Model Could not be Found : " + std::string(key));
        return;
    }
    parseWeaponState();
}

void WeaponState::parseWeaponState() {
    if (!myWeaponModel) {
        return;
    }
    // Starting again from the base figures keeps a repeated parse from adding the same levels
    // twice.
    currentWeaponStats = myWeaponModel->modelWeaponStats;
    for (UpgradeType type : kReadOrder) {
        int level = 0;
        // The code can be dereferenced unchecked because kReadOrder holds only the six real parts;
        // a new entry there needs a code and a field in levelField.
        m_store->GetUpgradeState(myWeaponModel->gunKey, *Utilities::getUniqueIdForUpgradeType(type), level);
        *levelField(myUpgradeStatus, type) = level;
        // A damaged save may hold a level far past the catalogue: walking it would ask for, and log,
        // every missing level in turn.
        const int available = myWeaponModel->howManyUpgradesOfThisType(type);
        if (level > available) {
            engine::Log::warning("The saved " + Utilities::upgradeTypeName(type) + " level " +
                                 std::to_string(level) + " of " + myWeaponModel->gunKey + " is above its " +
                                 std::to_string(available) + " levels; only those count");
        }
        // Only the sum is capped; the status keeps the level as it was read. With 7 saved and 5
        // available, the status holds 7 and levels 1 to 5 are added.
        addLevels(currentWeaponStats, type, 1, std::min(level, available));
    }
    if (stateRead) {
        stateRead();
    }
    // Set after the callback, so during the first parse `stateRead` still sees false here, though
    // the figures are ready.
    stateParsed = true;
}

int WeaponState::getCurrentUpgradeState(UpgradeType type) const {
    const std::int32_t* field = levelField(myUpgradeStatus, type);
    return field ? *field : 0;
}

void WeaponState::setUpgradeState(UpgradeType type) {
    // The new level is not compared with the part's highest level here, and a type outside the six
    // changes nothing.
    if (std::int32_t* field = levelField(myUpgradeStatus, type)) {
        *field = saturatingAdd(*field, 1);
    }
}

void WeaponState::saveUpgradeState() {
    if (!myWeaponModel) {
        return;
    }
    const WeaponUpgradeStatus& s = myUpgradeStatus;
    // These keys must match the codes that getUniqueIdForUpgradeType gives for the six parts,
    // since parseWeaponState reads the levels back by those codes.
    const std::pair<std::string_view, std::int32_t> levels[] = {
        {PlistKeys::clipUpgrade, s.clipUpgrade},         {PlistKeys::nightVision, s.nightVision},
        {PlistKeys::silencerUpgrade, s.silencerUpgrade}, {PlistKeys::stockUpgrade, s.stockUpgrade},
        {PlistKeys::barrelUpgrade, s.barrelUpgrade},     {PlistKeys::scopeUpgrade, s.scopeUpgrade},
        {PlistKeys::ammoUpgrade, s.ammoUpgrade},         {PlistKeys::pistolUpgrade, s.pistolUpgrade},
    };
    for (const auto& [code, level] : levels) {
        m_store->SaveWeaponUpgradeState(myWeaponModel->gunKey, code, std::to_string(level));
    }
    m_store->SaveGameState();
}

WeaponStats WeaponState::getDummyUpgradedStats(UpgradeType type) const {
    if (!myWeaponModel || !Utilities::getUniqueIdForUpgradeType(type)) {
        return currentWeaponStats;
    }
    const int current = getCurrentUpgradeState(type);
    // This also covers a saved level above the catalogue: with 7 held and 5 available there is
    // nothing further to preview.
    if (myWeaponModel->howManyUpgradesOfThisType(type) <= current) {
        return currentWeaponStats;
    }
    const int next = current + 1;
    WeaponStats preview = currentWeaponStats;
    // Adds a single level, because the current figures already include the lower ones: at level 2
    // only level 3 is added. After setUpgradeState this holds again only once the stats have been
    // parsed anew.
    addLevels(preview, type, next, next);
    return preview;
}

WeaponStats WeaponState::getMaxUpgradedStats() const {
    if (!myWeaponModel) {
        return currentWeaponStats;
    }
    WeaponStats stats = myWeaponModel->modelWeaponStats;
    // Walks the parts by number, so Muzzle must stay the first and Clip the last of an unbroken
    // run.
    for (int part = static_cast<int>(UpgradeType::Muzzle); part <= static_cast<int>(UpgradeType::Clip);
         ++part) {
        const auto type = static_cast<UpgradeType>(part);
        // The top level is left out of the mark, as the arsenal has always shown it.
        addLevels(stats, type, 1, myWeaponModel->howManyUpgradesOfThisType(type) - 1);
    }
    return stats;
}

// Both ends are included, and a range whose end lies below its start adds nothing. That is how a
// part with no bought level (1 to 0), or with no levels at all in the maximum (1 to -1), passes
// through.
void WeaponState::addLevels(WeaponStats& stats, UpgradeType type, int from, int to) const {
    for (int level = from; level <= to; ++level) {
        if (const auto upgrade = myWeaponModel->getUpgradeModelForKey(type, level)) {
            stats += upgrade->upgradModelStats;
        }
    }
}

}  // namespace game
