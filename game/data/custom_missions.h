#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/data/level_meta.h"

namespace game {

/// A mission a player made, read from a missions folder.
struct CustomMission {
    std::string key;  ///< its name in the folder's data file; also its scene's name
    std::filesystem::path folder;
    std::shared_ptr<LevelMeta> meta;
};

/// A mission of a missions folder that is not loaded, with the first problem found.
struct BrokenCustomMission {
    std::string key;
    std::string problem;
};

/// What a missions folder holds: the sound missions, the broken ones, and problems of the folder itself
/// (no data file, one that cannot be read).
struct CustomMissionSet {
    std::vector<CustomMission> missions;
    std::vector<BrokenCustomMission> broken;
    std::vector<std::string> problems;
};

/// Missions made by players, from a folder of plain data: "missions.plist", a dict from each mission's
/// name to its record with the five sections of a bundled mission's record, and "scenes/NAME.scene.json",
/// its scene in the bundled scene format (placing bundled templates by name). Nothing else of the folder is
/// read. Names are plain names (as scene names); every file stays inside its folder (no links out); sizes
/// and counts are bounded. A custom mission unlocks nothing and pays no more than CustomMissions::kMost*
/// allow, so it cannot change bundled missions or the player's money rules; one that fails a check is
/// broken, listed with its first problem, never loaded.
class CustomMissions {
public:
    static constexpr const char* kRegionName = "Custom";
    static constexpr const char* kDataFile = "missions.plist";
    static constexpr std::size_t kMaxDataBytes = 256u << 10;
    static constexpr std::size_t kMaxSceneBytes = 4u << 20;
    static constexpr std::size_t kMaxMissions = 64;
    static constexpr int kMostMoney = 1000;
    static constexpr int kMostGold = 5;
    static constexpr int kMostXp = 200;
    static constexpr int kMostHeadShotReward = 50;

    /// The problem lines of a mission's scene (empty when it builds cleanly), as `stillshot validate`
    /// prints them for the bundled scenes.
    using SceneCheck =
        std::function<std::vector<std::string>(const std::filesystem::path& folder, const std::string& key)>;

    /// Reads a missions folder. `bundled` holds the bundled missions' and scenes' names, which a custom
    /// mission may not take.
    static CustomMissionSet read(const std::filesystem::path& folder, const SceneCheck& checkScene,
                                 const std::set<std::string>& bundled);

    /// One line per problem: the folder's own, then each broken mission's as "KEY: PROBLEM" lines.
    static std::vector<std::string> problemLines(const CustomMissionSet& set);

    /// The custom missions of this run, which the game shows as its "Custom" region.
    static void install(CustomMissionSet set);
    static const CustomMissionSet& installed();
    /// The installed custom mission with the key; nullptr for none.
    static const CustomMission* find(std::string_view key);
};

}  // namespace game
