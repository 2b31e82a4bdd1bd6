#pragma once

namespace game {

/// Mission type: main missions form a chain, side missions are opened by other missions.
enum class LevelTypeEnum { MainMissions = 0, SideMissions = 1 };

}  // namespace game
