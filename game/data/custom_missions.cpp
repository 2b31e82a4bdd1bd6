/*
 * Reads a folder of player-made missions into a CustomMissionSet and holds the installed set for
 * the rest of the game. read first checks the folder as a whole, where a problem ends the reading
 * with no missions, and then each mission by itself, where a problem moves only that mission to
 * the broken list. The checks run from cheap to costly: name, record, limits, scene file, and last
 * the caller's scene check. Reading changes no shared state; only install does, and find and
 * installed look at what it left.
 */
#include "game/data/custom_missions.h"

#include <algorithm>
#include <system_error>

#include <fmt/format.h>

#include "engine/content/asset_names.h"
#include "engine/io/plist_codec.h"
#include "engine/io/plist_value.h"
#include "game/data/data_error.h"

namespace game {

namespace {

using engine::io::Hashtable;

// A function-local static is built on first use, so the set exists however early another part of
// the program asks for it.
CustomMissionSet& installedSet() {
    static CustomMissionSet s_set;
    return s_set;
}

/// Why the file may not be read: missing, not a plain file (a link could lead out of the folder) or too
/// large; empty when it may.
std::string fileRefusal(const std::filesystem::path& file, const std::string& label, std::size_t most) {
    // symlink_status does not follow links, so a link shows up as a link and fails the plain-file
    // test below, even when it points to an ordinary file.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(file, error);
    if (error || !std::filesystem::exists(status)) {
        return label + ": file not found";
    }
    if (!std::filesystem::is_regular_file(status)) {
        return label + ": not a plain file inside the missions folder";
    }
    // The limit itself is allowed: with kMaxDataBytes, 262144 bytes pass and 262145 do not. A size
    // that cannot be determined is refused too.
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > most) {
        return fmt::format("{}: larger than {} bytes", label, most);
    }
    return {};
}

// The first problem of a record that reads as a mission.
std::string recordProblem(const LevelMeta& meta) {
    // A custom mission that named a gun or level to unlock could alter the player's progress in
    // the bundled game, so either entry is enough to refuse it.
    const LevelUnlocks unlocks = meta.LevelUnlocks();
    if (unlocks.gunToUnlock || unlocks.levelToUnlock) {
        return "levelUnlocks: a custom mission unlocks nothing";
    }
    const LevelRewards rewards = meta.LevelRewards();
    const struct {
        const char* name;
        std::optional<std::int32_t> value;
        int most;
    } limits[] = {
        {"levelMoneyReward", rewards.levelMoneyReward, CustomMissions::kMostMoney},
        {"levelGoldReward", rewards.levelGoldReward, CustomMissions::kMostGold},
        {"levelXpReward", rewards.levelXpReward, CustomMissions::kMostXp},
        {"headShotReward", rewards.headShotReward, CustomMissions::kMostHeadShotReward},
    };
    // An absent reward passes, and both ends of the range are allowed: levelGoldReward may be 0 to
    // 5, while 6 or -1 makes the mission broken.
    for (const auto& limit : limits) {
        if (limit.value && (*limit.value < 0 || *limit.value > limit.most)) {
            return fmt::format("levelRewards: {} is {}; a custom mission pays 0 to {}", limit.name,
                               *limit.value, limit.most);
        }
    }
    return {};
}

}  // namespace

CustomMissionSet CustomMissions::read(const std::filesystem::path& folder, const SceneCheck& checkScene,
                                      const std::set<std::string>& bundled) {
    CustomMissionSet set;
    const std::string where = folder.string();
    const std::filesystem::path dataFile = folder / kDataFile;
    if (std::string refusal = fileRefusal(dataFile, kDataFile, kMaxDataBytes); !refusal.empty()) {
        set.problems.push_back(fmt::format("{}: {}", where, refusal));
        return set;
    }
    std::error_code error;
    // fileRefusal looks only at the last part of a path, so a linked scenes folder would let plain
    // files from elsewhere through. A missing folder passes here and is reported for each mission
    // as a scene file not found.
    if (std::filesystem::is_symlink(folder / "scenes", error)) {
        set.problems.push_back(fmt::format("{}: scenes: not a folder inside the missions folder", where));
        return set;
    }
    Hashtable document;
    if (!engine::io::PlistCodec::parseFile(dataFile, document) || !document) {
        set.problems.push_back(fmt::format("{}: {}: not a readable property list", where, kDataFile));
        return set;
    }
    // A folder over the limit is refused whole rather than cut to its first 64 missions, so no
    // mission vanishes without a message.
    if (document->size() > kMaxMissions) {
        set.problems.push_back(fmt::format("{}: {}: {} missions; a folder holds at most {}", where, kDataFile,
                                           document->size(), kMaxMissions));
        return set;
    }
    // The table has no order of its own: by name, so every run numbers the missions alike.
    std::vector<std::string> keys;
    for (const auto& [key, value] : *document) {
        keys.push_back(key);
    }
    std::sort(keys.begin(), keys.end());
    // Advances only when a mission is accepted, so the level numbers have no gaps: with a, b and c
    // where b is broken, a gets 0 and c gets 1.
    int index = 0;
    for (const std::string& key : keys) {
        const engine::io::PlistValue& value = document->at(key);
        // Each use is followed by continue, so a key is listed with its first problem only and
        // ends up either in broken or in missions.
        const auto broken = [&](std::string problem) { set.broken.push_back({key, std::move(problem)}); };
        if (!engine::content::AssetNames::isPlainName(key)) {
            broken(engine::content::AssetNames::refusedSceneName(key));
            continue;
        }
        // GameDataStore::getLevelForKey looks among the bundled levels first, so a custom mission
        // sharing a bundled level's key could not be reached through it.
        if (bundled.count(key) != 0) {
            broken("the name of a bundled mission or scene");
            continue;
        }
        const Hashtable* record = value.get<Hashtable>();
        if (record == nullptr || !*record) {
            broken(fmt::format("{}: the record is not a dict", kDataFile));
            continue;
        }
        auto meta = std::make_shared<LevelMeta>();
        try {
            // Region -1 marks the mission as custom; GameDataStore keeps no progress for a
            // negative region.
            meta->InitWithDic(*record, -1, index);
        } catch (const DataError& error) {
            broken(fmt::format("{}: {}", kDataFile, error.what()));
            continue;
        }
        if (std::string problem = recordProblem(*meta); !problem.empty()) {
            broken(fmt::format("{}: {}", kDataFile, problem));
            continue;
        }
        const std::string sceneLabel = "scenes/" + key + ".scene.json";
        if (std::string refusal =
                fileRefusal(folder / "scenes" / (key + ".scene.json"), sceneLabel, kMaxSceneBytes);
            !refusal.empty()) {
            broken(refusal);
            continue;
        }
        if (std::vector<std::string> problems = checkScene(folder, key); !problems.empty()) {
            broken(problems.front());
            continue;
        }
        meta->setCompleteKey(key);
        set.missions.push_back({key, folder, std::move(meta)});
        ++index;
    }
    return set;
}

std::vector<std::string> CustomMissions::problemLines(const CustomMissionSet& set) {
    std::vector<std::string> lines = set.problems;
    for (const BrokenCustomMission& mission : set.broken) {
        lines.push_back(fmt::format("custom mission {}: {}", mission.key, mission.problem));
    }
    return lines;
}

void CustomMissions::install(CustomMissionSet set) {
    // Replaces the whole set, so pointers from an earlier find no longer hold. A LevelMeta held
    // through its shared_ptr lives on.
    installedSet() = std::move(set);
}

const CustomMissionSet& CustomMissions::installed() {
    return installedSet();
}

const CustomMission* CustomMissions::find(std::string_view key) {
    for (const CustomMission& mission : installedSet().missions) {
        if (mission.key == key) {
            return &mission;
        }
    }
    return nullptr;
}

}  // namespace game
