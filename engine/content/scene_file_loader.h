#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/component_registry.h"
#include "engine/core/scene.h"

namespace engine::content {

/// Builds objects from scene files (assets/scenes/<Name>.scene.json) and template files
/// (assets/templates/<Name>.json and template files under assets/Resources). A first pass creates
/// every object and component; a second writes the fields, so a reference may point at any object of
/// its file. Fields a file leaves out keep the defaults of their type.
///
/// Problems read `<file>: <object path>: <what>`, for example
/// `MainMenu.scene.json: /Canvas/Play: Button.interactable: expected bool, found "yes"`.
/// Objects are built into a scene that has not been entered, so nothing wakes while it is built; when
/// problems were found the caller throws that scene away.
class SceneFileLoader {
public:
    explicit SceneFileLoader(std::filesystem::path assetsDir,
                             const ComponentRegistry& registry = ComponentRegistry::instance());

    /// Builds the roots of the named scene file into the scene; returns the problems found.
    std::vector<std::string> buildScene(const std::string& name, Scene& scene) const;
    /// Builds the named template of assets/templates as a root of the scene; nullptr with problems
    /// when it cannot be built whole.
    GameObject* buildTemplate(const std::string& name, Scene& scene,
                              std::vector<std::string>& problems) const;
    /// Builds a template-format file as a root of the scene; `label` names the file in problems.
    GameObject* buildTemplateFile(const std::filesystem::path& file, const std::string& label, Scene& scene,
                                  std::vector<std::string>& problems) const;

    /// Reads scene files from this folder instead of the assets' scenes (templates still come from the
    /// assets): scenes made outside the installed content.
    void setSceneFolder(std::filesystem::path folder) { m_sceneFolder = std::move(folder); }

    /// The file of a scene name and of a template name.
    std::filesystem::path sceneFile(const std::string& name) const;
    std::filesystem::path templateFile(const std::string& name) const;
    const std::filesystem::path& assetsDir() const { return m_assetsDir; }

private:
    GameObject* buildTemplateFile(const std::filesystem::path& file, const std::string& label, Scene& scene,
                                  std::vector<std::string>& problems, const std::string& templateName) const;

    std::filesystem::path m_assetsDir;
    std::filesystem::path m_sceneFolder;
    const ComponentRegistry* m_registry;
};

}  // namespace engine::content
