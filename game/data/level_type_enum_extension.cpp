/*
 * Maps mission types to their text keys and back, with main missions as the fallback in both
 * directions.
 */
#include "game/data/level_type_enum_extension.h"

#include "game/data/game_constants.h"

namespace game {

// The match is exact, so a different letter case also gives MainMissions.
LevelTypeEnum LevelTypeEnumExtension::GetEnumFromString(std::string_view text) {
    return text == GameConstants::SideMissionKey ? LevelTypeEnum::SideMissions : LevelTypeEnum::MainMissions;
}

std::string_view LevelTypeEnumExtension::GetStringFromEnum(LevelTypeEnum type) {
    return type == LevelTypeEnum::SideMissions ? GameConstants::SideMissionKey
                                               : GameConstants::MainMissionKey;
}

}  // namespace game
