#pragma once

#include <string_view>

namespace game {

/// Fixed names and figures of missions and scenes.
struct GameConstants {
    static constexpr std::string_view MainMissionKey = "MainMissions";
    static constexpr std::string_view SideMissionKey = "SideMissions";
    /// Key and scene name of the first mission, the tutorial.
    static constexpr std::string_view InitialLevelKey = "0-MainMissions-0";
    /// Stored preference written when the tutorial mission is completed.
    static constexpr std::string_view TutorialCompletedUserDefaultKey = "TutorialCompleted";
    static constexpr int DefaultRegionNumber = 0;
    static constexpr int MinimumZoomValue = 2;
    static constexpr int BaseEnemyHitPoints = 47;
    /// Name of the main menu scene.
    static constexpr std::string_view SceneNameMain = "MainMenu";
};

}  // namespace game
