/*
 * Finds the folders of player-made missions, reads each one against the installed content, and
 * installs the result in the game as one set. Reading a folder needs two things from here: a trial
 * build of a mission's scene, and the names the installed content already uses. Sound missions,
 * broken ones and problems are gathered over the folders before the single install at the end. A
 * separate, cheaper lookup only tells whether a key is named in a data file, without building
 * scenes.
 */
#include "app/custom_mission_setup.h"

#include <memory>
#include <set>
#include <system_error>

#include <fmt/format.h>

#include "engine/content/file_scene_source.h"
#include "engine/content/scene_file_loader.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/io/plist_codec.h"
#include "engine/io/plist_value.h"

namespace {

// Every scene of the installed content and every mission key of its static data.
std::set<std::string> bundledNames(const engine::io::Paths& paths) {
    std::set<std::string> names;
    // With an error code, a missing scenes folder gives an empty loop instead of an exception.
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(paths.assetDir() / "scenes", error)) {
        std::string file = item.path().filename().string();
        constexpr std::string_view kSuffix = ".scene.json";
        if (file.ends_with(kSuffix)) {
            // Cuts the suffix off, so "Harbor.scene.json" is stored as "Harbor".
            names.insert(file.substr(0, file.size() - kSuffix.size()));
        }
    }
    engine::io::Hashtable data;
    // Static data that cannot be read is no failure here; the scene names found so far are still
    // returned.
    if (!engine::io::PlistCodec::parseFile(paths.assetDir() / "StaticData.plist", data) || !data) {
        return names;
    }
    // A value can be of another type or hold a null table. Both give a null pointer, so callers
    // need one check; listOf does the same for lists.
    const auto tableOf = [](const engine::io::PlistValue& value) -> const engine::io::PlistTable* {
        const engine::io::Hashtable* table = value.get<engine::io::Hashtable>();
        return table != nullptr && *table ? table->get() : nullptr;
    };
    const auto listOf = [](const engine::io::PlistValue& value) -> const engine::io::PlistArray* {
        const engine::io::ArrayList* list = value.get<engine::io::ArrayList>();
        return list != nullptr && *list ? list->get() : nullptr;
    };
    for (const auto& [section, value] : *data) {
        const engine::io::PlistTable* table = tableOf(value);
        // The empty iterator only fills the other branch; the next statement tests the table first
        // and so never compares it.
        const auto levels =
            table != nullptr ? table->find("allLevels") : engine::io::PlistTable::const_iterator{};
        const engine::io::PlistArray* regions =
            table != nullptr && levels != table->end() ? listOf(levels->second) : nullptr;
        // A mission's key is its position in the data: region index, type name and index in that
        // type's list. The second record of type "rescue" in the first region becomes
        // "0-rescue-1".
        for (std::size_t region = 0; regions != nullptr && region < regions->size(); ++region) {
            const engine::io::PlistTable* types = tableOf((*regions)[region]);
            // A region that is not a table is skipped but still counted, so the regions after it
            // keep their numbers.
            if (types == nullptr) {
                continue;
            }
            for (const auto& [type, list] : *types) {
                const engine::io::PlistArray* records = listOf(list);
                for (std::size_t level = 0; records != nullptr && level < records->size(); ++level) {
                    names.insert(fmt::format("{}-{}-{}", region, type, level));
                }
            }
        }
    }
    return names;
}

}  // namespace

std::vector<std::filesystem::path> customMissionFolders(const CommonOptions& options,
                                                        const engine::io::Paths& paths) {
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    // The folder in the data directory is optional and is checked first, while a folder named by
    // --missions is added as given. This order is also the order in which missions are merged.
    if (std::filesystem::is_directory(paths.dataDir() / "missions", error)) {
        folders.push_back(paths.dataDir() / "missions");
    }
    if (!options.missionsDir.empty()) {
        folders.push_back(options.missionsDir);
    }
    return folders;
}

bool customMissionListed(const std::vector<std::filesystem::path>& folders, const std::string& key) {
    for (const std::filesystem::path& folder : folders) {
        const std::filesystem::path file = folder / game::CustomMissions::kDataFile;
        std::error_code error;
        engine::io::Hashtable data;
        // The size is tested first, so an oversized file is never parsed. For a missing file
        // file_size returns the largest possible value and sets the error, which fails the test as
        // well.
        if (std::filesystem::file_size(file, error) <= game::CustomMissions::kMaxDataBytes && !error &&
            engine::io::PlistCodec::parseFile(file, data) && data && data->count(key) != 0) {
            return true;
        }
    }
    return false;
}

game::CustomMissionSet readCustomMissionFolder(const engine::io::Paths& paths,
                                               const std::filesystem::path& folder) {
    const auto checkScene = [&paths](const std::filesystem::path& missions, const std::string& key) {
        engine::content::SceneFileLoader loader(paths.assetDir());
        loader.setSceneFolder(missions / "scenes");
        // The scene is built only to see whether it can be; it is dropped when the check returns.
        engine::Scene scene(key, -1);
        return loader.buildScene(key, scene);
    };
    return game::CustomMissions::read(folder, checkScene, bundledNames(paths));
}

void installCustomMissions(engine::Engine& engine, const engine::io::Paths& paths,
                           const std::vector<std::filesystem::path>& folders) {
    game::CustomMissionSet all;
    for (const std::filesystem::path& folder : folders) {
        game::CustomMissionSet set = readCustomMissionFolder(paths, folder);
        // The problem lines have to be taken before the loops below move the contents out of the
        // set.
        for (const std::string& line : game::CustomMissions::problemLines(set)) {
            engine::Log::warning("Custom mission left out: " + line);
        }
        // The folder's scenes are offered to the engine only if at least one of its missions was
        // accepted.
        if (!set.missions.empty()) {
            engine.addSceneSource(
                std::make_shared<engine::content::FileSceneSource>(paths.assetDir(), folder / "scenes"));
        }
        for (game::CustomMission& mission : set.missions) {
            all.missions.push_back(std::move(mission));
        }
        for (game::BrokenCustomMission& broken : set.broken) {
            all.broken.push_back(std::move(broken));
        }
        for (std::string& problem : set.problems) {
            all.problems.push_back(std::move(problem));
        }
    }
    // Called once with the merged set, and with an empty one when there are no folders.
    game::CustomMissions::install(std::move(all));
}
