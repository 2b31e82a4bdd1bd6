/*
 * Reads the ordered list of scenes from disk and uses it in two ways: to hook file-based content
 * into an engine, or to check a content folder and return its problems as text. Both entry points
 * begin with the same strict parse of the order file, and neither stops when it fails. Installing
 * goes on with an empty order and reports the failure through its result. Checking records the
 * message, then builds the scenes and templates found on disk into temporary scenes to collect
 * their problems.
 */
#include "engine/content/content_setup.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/asset_names.h"
#include "engine/content/file_scene_source.h"
#include "engine/content/resources.h"
#include "engine/content/scene_file_loader.h"
#include "engine/content/templates.h"
#include "engine/core/log.h"

namespace engine::content {

namespace {

constexpr const char* kBuildLabel = "build.json";
constexpr std::string_view kSceneSuffix = ".scene.json";

// Returns names with the ending cut off: "menu.scene.json" gives "menu", while a file called just
// ".scene.json" is skipped because its name would be empty. A folder that cannot be opened gives
// an empty list, as the error code keeps the iterator's constructor from throwing.
std::vector<std::string> filesEndingWith(const std::filesystem::path& folder, std::string_view ending) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& item : std::filesystem::directory_iterator(folder, ec)) {
        std::string file = item.path().filename().string();
        if (item.is_regular_file(ec) && file.size() > ending.size() && file.ends_with(ending)) {
            names.push_back(file.substr(0, file.size() - ending.size()));
        }
    }
    // Directory iteration has no specified order, so sorting keeps the order of reported problems
    // stable between runs.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// On failure `names` is left empty and `error` holds the reason; on success `error` is not
// touched.
bool readBuildOrder(const std::filesystem::path& assetsDir, std::vector<std::string>& names,
                    std::string& error) {
    names.clear();
    std::filesystem::path file = assetsDir / "scenes" / kBuildLabel;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = std::string(kBuildLabel) + ": file not found";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text comes back as a discarded value, which has to be
    // tested before the document is used.
    nlohmann::json document = nlohmann::json::parse(text.str(), nullptr, false);
    if (document.is_discarded()) {
        error = std::string(kBuildLabel) + ": not valid JSON";
        return false;
    }
    auto scenes = document.is_object() ? document.find("scenes") : document.end();
    if (!document.is_object() || scenes == document.end() || !scenes->is_array()) {
        error =
            std::string(kBuildLabel) + ": expected {\"scenes\": [names]}, found " + describeJson(document);
        return false;
    }
    // Entries gather in a local list so a late failure hands back nothing partial: ["A", "B", "A"]
    // fails at scenes[2] and the caller's list stays empty.
    std::vector<std::string> read;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        const nlohmann::json& name = (*scenes)[i];
        std::string where = std::string(kBuildLabel) + ": scenes[" + std::to_string(i) + "]: ";
        if (!name.is_string()) {
            error = where + "expected scene name, found " + describeJson(name);
            return false;
        }
        if (!AssetNames::isPlainName(name.get_ref<const std::string&>())) {
            error = where + AssetNames::refusedSceneName(name.get_ref<const std::string&>());
            return false;
        }
        if (std::find(read.begin(), read.end(), name.get<std::string>()) != read.end()) {
            error = where + "scene '" + name.get<std::string>() + "' is listed twice";
            return false;
        }
        read.push_back(name.get<std::string>());
    }
    names = std::move(read);
    return true;
}

bool installContent(Engine& engine, const std::filesystem::path& assetsDir,
                    const ComponentRegistry& registry) {
    std::vector<std::string> order;
    std::string error;
    bool ok = readBuildOrder(assetsDir, order, error);
    if (!ok) {
        Log::error("Build order not read: " + error);
    }
    engine.setBuildOrder(order);
    engine.addSceneSource(std::make_shared<FileSceneSource>(assetsDir, order, registry));
    // A system already present is kept, so this call's folder and registry do not reach it.
    if (engine.findSystem<Templates>() == nullptr) {
        engine.addSystem(std::make_unique<Templates>(assetsDir, registry));
    }
    if (engine.findSystem<Resources>() == nullptr) {
        engine.addSystem(std::make_unique<Resources>(assetsDir, registry));
    }
    return ok;
}

std::vector<std::string> validateContent(const std::filesystem::path& assetsDir,
                                         const ComponentRegistry& registry) {
    std::vector<std::string> problems;
    std::vector<std::string> order;
    std::string error;
    if (!readBuildOrder(assetsDir, order, error)) {
        problems.push_back(error);
    }
    SceneFileLoader loader(assetsDir, registry);
    std::vector<std::string> scenes = filesEndingWith(assetsDir / "scenes", kSceneSuffix);
    // The check runs one way: a listed scene needs a file, but a scene file missing from the order
    // is not reported.
    for (const std::string& name : order) {
        if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) {
            problems.push_back(std::string(kBuildLabel) + ": scene '" + name + "' has no file " + name +
                               std::string(kSceneSuffix));
        }
    }
    for (const std::string& name : scenes) {
        if (!AssetNames::isPlainName(name)) {
            problems.push_back(AssetNames::refusedSceneName(name));
            continue;
        }
        Scene scene(name, -1);
        std::vector<std::string> found = loader.buildScene(name, scene);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    for (const std::string& name : filesEndingWith(assetsDir / "templates", ".json")) {
        Scene holder("Template " + name, -1);
        loader.buildTemplate(name, holder, problems);
    }
    // A broken template shows up in every scene that places it and again on its own: say it once.
    std::vector<std::string> unique;
    // Compares whole messages and keeps the first of each, so the order of discovery survives.
    for (std::string& problem : problems) {
        if (std::find(unique.begin(), unique.end(), problem) == unique.end()) {
            unique.push_back(std::move(problem));
        }
    }
    return unique;
}

}  // namespace engine::content
