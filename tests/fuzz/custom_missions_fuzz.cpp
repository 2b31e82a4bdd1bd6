// A missions folder's data file on any bytes, beside the sample mission's scene: the folder is read
// without a fault, and what it loads keeps to the rules of player-made missions (a plain name that is
// not a bundled one, rewards within their caps, a bounded count); what it refuses has its problem.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/io/files.h"
#include "game/data/custom_missions.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

const std::filesystem::path& missionsFolder() {
    static const std::filesystem::path s_folder = [] {
        fuzz::quietLog();
        const std::filesystem::path folder = fuzz::scratchFolder() / "missions";
        const std::filesystem::path sample =
            std::filesystem::path(STILLSHOT_ASSETS) / ".." / "docs" / "sample-missions" / "scenes";
        for (const auto& scene : std::filesystem::directory_iterator(sample)) {
            const auto text = engine::io::readText(scene.path());
            if (!text) {
                std::abort();
            }
            fuzz::writeFile(folder / "scenes" / scene.path().filename(), *text);
        }
        return folder;
    }();
    return s_folder;
}

bool withinCap(const std::optional<std::int32_t>& value, int cap) {
    return !value || *value <= cap;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = missionsFolder();
    fuzz::writeFile(folder / game::CustomMissions::kDataFile, fuzz::text(data, size));
    // The scene check of the game proper builds the scene; here a scene is sound when its file is there,
    // so that the data file's own checks are what the fuzzer reaches.
    const auto checkScene = [](const std::filesystem::path& from, const std::string& key) {
        return std::filesystem::exists(from / "scenes" / (key + ".scene.json"))
                   ? std::vector<std::string>{}
                   : std::vector<std::string>{key + ".scene.json is missing"};
    };
    const std::set<std::string> bundled = {"0-MainMissions-0", "MainMenu", "IntroScene"};
    const game::CustomMissionSet set = game::CustomMissions::read(folder, checkScene, bundled);
    if (set.missions.size() > game::CustomMissions::kMaxMissions) {
        std::abort();
    }
    for (const game::CustomMission& mission : set.missions) {
        if (mission.key.empty() || bundled.contains(mission.key) || !mission.meta) {
            std::abort();
        }
        const game::LevelRewards rewards = mission.meta->LevelRewards();
        if (!withinCap(rewards.levelMoneyReward, game::CustomMissions::kMostMoney) ||
            !withinCap(rewards.levelGoldReward, game::CustomMissions::kMostGold) ||
            !withinCap(rewards.levelXpReward, game::CustomMissions::kMostXp) ||
            !withinCap(rewards.headShotReward, game::CustomMissions::kMostHeadShotReward)) {
            std::abort();
        }
    }
    for (const game::BrokenCustomMission& broken : set.broken) {
        if (broken.problem.empty()) {
            std::abort();
        }
    }
    return 0;
}
