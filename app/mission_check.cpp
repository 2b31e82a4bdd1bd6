/*
 * Decides, before a window opens, whether the installed content can go into a mission, and puts a
 * refusal into words. Content that can start the game is judged by its static data and then its
 * build order; other content only by whether the scene exists.
 */
#include "app/mission_check.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "engine/content/content_setup.h"
#include "engine/content/file_scene_source.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "game/data/game_data_store.h"
#include "hosts/desktop/game_boot.h"

namespace {

// Whether the static data names the mission. Its messages wait for the game's own start, which reads
// the file again and reports them.
bool staticDataHasMission(const std::filesystem::path& file, const std::string& mission) {
    std::optional<std::string> text = engine::io::readText(file);
    if (!text) {
        return false;
    }
    // Silences the console for the trial parse only; it has to be turned on again before
    // returning.
    engine::Log::setConsoleEnabled(false);
    game::GameDataStore store;
    // The tables are created before the level section is parsed into the store.
    store.createModelTables();
    store.ParseLevelModel(
        game::GameDataStore::staticSection(game::GameDataStore::readStaticDocument(*text), "Levels"));
    engine::Log::setConsoleEnabled(true);
    return store.allLevels().find(mission) != store.allLevels().end();
}

}  // namespace

std::string missionRefusal(const engine::io::Paths& paths, const std::string& mission) {
    std::vector<std::string> order;
    std::string error;
    engine::content::readBuildOrder(paths.assetDir(), order, error);
    const bool listed = std::find(order.begin(), order.end(), mission) != order.end();
    const std::filesystem::path staticData = paths.assetDir() / game::GameDataStore::staticDataFileName;
    // The empty test guards front(), so content with an empty build order is treated as plain
    // scenes.
    const bool gameContent = !order.empty() && order.front() == hosts::desktop::GameBoot::kIntroScene &&
                             engine::io::fileExists(staticData);
    if (gameContent) {
        // An unknown key is told apart from a known mission that has no scene in the build order
        // yet; each gets its own message.
        if (!staticDataHasMission(staticData, mission)) {
            return fmt::format("no mission has the level key {}", mission);
        }
        return listed
                   ? std::string()
                   : fmt::format("the mission {} is not playable yet: the game has no scene for it", mission);
    }
    const engine::content::FileSceneSource scenes(paths.assetDir(), order);
    return scenes.has(mission) ? std::string() : fmt::format("the content has no scene named {}", mission);
}
