#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/scene_file_loader.h"
#include "engine/core/scene_source.h"

namespace engine::content {

/// Scenes built from assets/scenes/<Name>.scene.json. It answers for every scene whose file exists and
/// for every scene of the build order, so a listed scene without its file fails its load with
/// "<Name>.scene.json: file not found" rather than being unknown. Names that are not plain (a path
/// separator, "..", anything but letters, digits, '-', '_' and spaces) are refused with a logged error.
class FileSceneSource : public SceneSource {
public:
    explicit FileSceneSource(std::filesystem::path assetsDir, std::vector<std::string> listed = {},
                             const ComponentRegistry& registry = ComponentRegistry::instance());
    /// Scenes of another folder (`sceneFolder`/<Name>.scene.json) placing the assets' templates.
    FileSceneSource(std::filesystem::path assetsDir, std::filesystem::path sceneFolder,
                    const ComponentRegistry& registry = ComponentRegistry::instance());

    bool has(const std::string& name) const override;
    /// Builds the scene; every problem found is logged, and `error` holds the first.
    bool build(const std::string& name, Scene& scene, std::string& error) override;

private:
    SceneFileLoader m_loader;
    std::vector<std::string> m_listed;
};

}  // namespace engine::content
