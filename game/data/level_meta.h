#pragma once

#include "engine/io/plist_value.h"
#include "game/data/level_info.h"
#include "game/data/level_requirements.h"
#include "game/data/level_rewards.h"
#include "game/data/level_specs.h"
#include "game/data/level_unlocks.h"
#include "game/data/weapon_stats.h"

namespace game {

/// One mission of the static data: what it needs, unlocks and pays, its texts and its key.
/// Shared and never changed after loading; the accessors hand out copies.
class LevelMeta {
public:
    /// Fills the mission from its record at the given place. Throws DataError when the record lacks one
    /// of its five sections or one of the requirements "reqClip", "reqZoom", "reqRange", "reqDamage".
    void InitWithDic(const engine::io::Hashtable& record, int regionNumber, int levelNumber);

    /// Gives a mission from outside the static data (a player's own) its key, before it is shared.
    void setCompleteKey(std::string key) { m_levelInfo.completeKey = std::move(key); }

    ::game::LevelRequirements Requirements() const { return m_levelRequirements; }
    ::game::LevelInfo LevelInfo() const { return m_levelInfo; }
    ::game::LevelUnlocks LevelUnlocks() const { return m_levelUnlocks; }
    ::game::LevelRewards LevelRewards() const { return m_levelRewards; }
    ::game::LevelSpecs Specs() const { return m_levelSpecs; }
    bool IsUpgradeMandatory() const { return m_isUpgradeMandatory; }
    /// The recommended figures as a stat block, for comparison with a weapon's current stats.
    WeaponStats MyStats() const { return m_myStats; }

private:
    ::game::LevelRequirements m_levelRequirements;
    ::game::LevelInfo m_levelInfo;
    ::game::LevelUnlocks m_levelUnlocks;
    ::game::LevelRewards m_levelRewards;
    ::game::LevelSpecs m_levelSpecs;
    bool m_isUpgradeMandatory = false;
    WeaponStats m_myStats;
};

}  // namespace game
