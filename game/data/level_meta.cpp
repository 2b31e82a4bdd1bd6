/*
 * Assembles one mission from its record: each of the five sections fills its own part, then the
 * place and key are added, and finally the requirements are copied into a stat block for
 * comparison with a weapon. The steps depend on each other in that order. An exception on the way
 * leaves the mission partly filled, so it should not be used after one.
 */
#include "game/data/level_meta.h"

#include <string>

#include "game/data/data_error.h"
#include "game/data/data_reading.h"
#include "game/data/hashtable_extenstion.h"
#include "game/data/utilities.h"

namespace game {

namespace {

// Turns an absent optional into a DataError that names the record and the key.
std::int32_t required(const std::optional<std::int32_t>& value, const std::string& recordName,
                      const char* key) {
    if (!value) {
        throw DataError(DataError::Kind::Missing, recordName + " lacks \"" + key + "\"");
    }
    return *value;
}

}  // namespace

void LevelMeta::InitWithDic(const engine::io::Hashtable& record, int regionNumber, int levelNumber) {
    // The name serves error messages only: region 2, level 5 gives "Level record 2/5".
    const std::string recordName =
        "Level record " + std::to_string(regionNumber) + "/" + std::to_string(levelNumber);
    m_isUpgradeMandatory = HashtableExtenstion::GetBooleanEntry(record, "isUpgradeMandatory",
                                                                HashtableExtenstion::Need::Optional);
    m_levelRequirements.Init(requireTable(record, "levelRequirements", recordName));
    m_levelUnlocks.Init(requireTable(record, "levelUnlocks", recordName));
    m_levelInfo.Init(requireTable(record, "levelInfo", recordName));
    m_levelRewards.Init(requireTable(record, "levelRewards", recordName));
    m_levelSpecs.Init(requireTable(record, "levelSpecs", recordName));

    // These follow m_levelInfo.Init because it resets the whole struct, and the key below needs
    // the levelType it has read.
    m_levelInfo.regionNumber = regionNumber;
    m_levelInfo.levelNumber = levelNumber;
    m_levelInfo.completeKey =
        Utilities::GetLevelKeyForRegionTypeAndMissions(regionNumber, m_levelInfo.levelType, levelNumber);

    const std::string requirementsName = "Level " + m_levelInfo.completeKey + " requirements";
    m_myStats = WeaponStats{};
    m_myStats.damage =
        static_cast<float>(required(m_levelRequirements.reqDamage, requirementsName, "reqDamage"));
    m_myStats.range =
        static_cast<float>(required(m_levelRequirements.reqRange, requirementsName, "reqRange"));
    m_myStats.zoomValue = required(m_levelRequirements.reqZoom, requirementsName, "reqZoom");
    m_myStats.clipSize = required(m_levelRequirements.reqClip, requirementsName, "reqClip");
    // Reload time and stability are optional, so they may be NaN here; any <, > or == comparison
    // with them is then false.
    m_myStats.reloadTime = m_levelRequirements.reqReloadTime;
    m_myStats.stability = m_levelRequirements.reqStability;
}

}  // namespace game
