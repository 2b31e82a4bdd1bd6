#pragma once

#include <cstdint>
#include <string>

#include "engine/io/plist_value.h"
#include "game/data/level_type_enum.h"

namespace game {

/// What a mission is: its kind, texts, type and place in the mission list.
struct LevelInfo {
    bool isCarLevel = false;
    bool isNightMission = false;
    bool isTutorialLevel = false;
    std::string levelName;
    std::string levelUnlockedMessage;
    std::string levelDescription;
    std::string levelEndMessage;
    std::string levelObjective;
    LevelTypeEnum levelType = LevelTypeEnum::MainMissions;
    std::int32_t regionNumber = 0;
    std::int32_t levelNumber = 0;
    /// The level key, "{region}-{type}-{level}"; also the mission's scene name.
    std::string completeKey;

    /// Clears the info and fills it from a record's "levelInfo"; missing entries give false or empty
    /// text with a warning. Region, level and key are set by LevelMeta.
    void Init(const engine::io::Hashtable& table);
};

}  // namespace game
