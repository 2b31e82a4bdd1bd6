#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "game/data/utilities.h"
#include "game/data/weapon_model.h"
#include "game/data/weapon_stats.h"
#include "game/data/weapon_upgrade_status.h"

namespace game {

class GameDataStore;

/// One weapon's bought upgrade levels and the figures they give: base stats plus every bought level
/// of each part, recomputed from the saved state each time.
class WeaponState {
public:
    /// The state reads and writes upgrade levels in `store`, which must outlive it (the game's store,
    /// GlobalDataHandler, lives for the whole run).
    explicit WeaponState(GameDataStore& store) : m_store(&store) {}

    std::string weaponKey;
    /// Null until initialised, or when the key has no model.
    std::shared_ptr<WeaponModel> myWeaponModel;
    /// Base stats plus every bought upgrade level.
    WeaponStats currentWeaponStats;
    WeaponUpgradeStatus myUpgradeStatus;
    /// True after the first computation.
    bool stateParsed = false;
    /// Runs each time the stats have been computed.
    std::function<void()> stateRead;

    /// Binds the weapon's model and computes its stats; an unknown key is reported and computes nothing.
    void initWeaponStateWithKey(std::string_view key);
    /// Reads the saved levels and recomputes the current stats from the base stats.
    void parseWeaponState();
    /// The bought level of a part; 0 outside the six parts.
    int getCurrentUpgradeState(Utilities::UpgradeType type) const;
    /// Raises a part's level by one in memory; the stats follow after saveUpgradeState and
    /// parseWeaponState.
    void setUpgradeState(Utilities::UpgradeType type);
    /// Writes all eight levels into the saved state and writes the file once.
    void saveUpgradeState();
    /// The stats with one more level of the part; the current stats when there is no further level.
    WeaponStats getDummyUpgradedStats(Utilities::UpgradeType type) const;
    /// The fully-upgraded mark shown in the arsenal: base stats plus levels 1 to N-1 of every part with
    /// N levels. It does not depend on the bought levels.
    WeaponStats getMaxUpgradedStats() const;

private:
    /// Adds the changes of levels `from` to `to` of a part; missing levels are reported and skipped.
    void addLevels(WeaponStats& stats, Utilities::UpgradeType type, int from, int to) const;

    GameDataStore* m_store;
};

}  // namespace game
