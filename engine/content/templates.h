#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/content/asset_ref.h"
#include "engine/content/scene_file_loader.h"
#include "engine/core/engine.h"

namespace engine::content {

/// The object templates of assets/templates (bullets, zombies, markers, list cells). Each template is
/// built once into a scene that is never entered and kept as a prototype; instantiating copies it
/// with Engine::instantiate, so references inside the template point at the copy's own objects.
/// Installed on the engine by installContent.
class Templates : public EngineSystem {
public:
    explicit Templates(std::filesystem::path assetsDir,
                       const ComponentRegistry& registry = ComponentRegistry::instance());

    /// Copies the named template under `parent` (nullptr: a root of the active scene) and wakes the
    /// copy. nullptr with a logged error when the template cannot be built or the current engine
    /// has no Templates.
    static GameObject* instantiate(const std::string& name, Transform* parent = nullptr);
    static GameObject* instantiate(const AssetRef& asset, Transform* parent = nullptr) {
        return instantiate(asset.path, parent);
    }

    /// The template as built from its file, on first use; nullptr with the reason when it cannot be.
    const GameObject* prototype(const std::string& name, std::string& error);

private:
    struct Entry {
        std::unique_ptr<Scene> holder;
        GameObject* root = nullptr;
        std::string error;
    };

    SceneFileLoader m_loader;
    std::map<std::string, Entry> m_entries;
};

}  // namespace engine::content
