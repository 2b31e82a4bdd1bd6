#pragma once

#include <string_view>

#include "game/data/level_type_enum.h"

namespace game {

/// Conversion of a mission type to and from its key text ("MainMissions", "SideMissions").
class LevelTypeEnumExtension {
public:
    /// "SideMissions" gives SideMissions; every other text (letter case counts) gives MainMissions.
    static LevelTypeEnum GetEnumFromString(std::string_view text);
    /// SideMissions gives "SideMissions"; every other value gives "MainMissions".
    static std::string_view GetStringFromEnum(LevelTypeEnum type);
};

}  // namespace game
