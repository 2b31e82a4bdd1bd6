/*
 * Answers whether a scene can be loaded by name and builds it through one SceneFileLoader, where a
 * single reported problem is enough to fail the build.
 */
#include "engine/content/file_scene_source.h"

#include <algorithm>

#include "engine/content/asset_names.h"
#include "engine/core/log.h"

namespace engine::content {

FileSceneSource::FileSceneSource(std::filesystem::path assetsDir, std::vector<std::string> listed,
                                 const ComponentRegistry& registry)
    : m_loader(std::move(assetsDir), registry), m_listed(std::move(listed)) {}

FileSceneSource::FileSceneSource(std::filesystem::path assetsDir, std::filesystem::path sceneFolder,
                                 const ComponentRegistry& registry)
    : m_loader(std::move(assetsDir), registry) {
    // m_listed stays empty with this constructor, so has() answers from the files in this folder
    // alone.
    m_loader.setSceneFolder(std::move(sceneFolder));
}

bool FileSceneSource::has(const std::string& name) const {
    // Checked before the build order, so a listed name that is not plain is refused too and never
    // becomes a file path.
    if (!AssetNames::isPlainName(name)) {
        Log::error(AssetNames::refusedSceneName(name));
        return false;
    }
    if (std::find(m_listed.begin(), m_listed.end(), name) != m_listed.end()) {
        return true;
    }
    // With the error code, a failed file check counts as "no such scene" instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(m_loader.sceneFile(name), ec);
}

bool FileSceneSource::build(const std::string& name, Scene& scene, std::string& error) {
    std::vector<std::string> problems = m_loader.buildScene(name, scene);
    if (problems.empty()) {
        return true;
    }
    // The engine logs the first problem with the scene's name; the rest are logged here.
    for (std::size_t i = 1; i < problems.size(); ++i) {
        Log::error(problems[i]);
    }
    // With three problems, the second and third are logged above and `error` becomes the first
    // followed by " (and 2 more)".
    error = problems.front();
    if (problems.size() > 1) {
        error += " (and " + std::to_string(problems.size() - 1) + " more)";
    }
    return false;
}

}  // namespace engine::content
