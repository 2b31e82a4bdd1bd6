#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/content/resource.h"
#include "engine/core/engine.h"

namespace engine::content {

/// What a resource loader is handed: the file found and how to name it in messages.
struct ResourceRequest {
    std::filesystem::path file;
    /// The resource path as asked ("Sounds/Shot").
    std::string path;
    /// The file as messages name it ("Resources/Sounds/Shot.wav").
    std::string label;
    const std::filesystem::path& assetsDir;
    const ComponentRegistry& registry;
};

/// Resources loaded by path from assets/Resources, by kind: text (TextAsset), pictures (Texture, PNG),
/// templates (TemplateAsset) and any kind a module registers a loader for (sound clips). A path is
/// plain names joined by '/', without its file ending ("CountryTiers", "Sounds/Shot"); paths with
/// "..", a leading '/' or other characters are refused. Loaded resources are kept until unloadAll.
/// Installed on the engine by installContent.
///
///     std::shared_ptr<TextAsset> tiers = Resources::load<TextAsset>("CountryTiers");
///     Resources::registerLoader("clip", {".wav", ".ogg"}, loadClip);  // AudioClip::kKind == "clip"
class Resources : public EngineSystem {
public:
    /// Reads one resource file; returns nullptr and sets `error` when the file cannot be used.
    using Loader = std::function<std::shared_ptr<Resource>(const ResourceRequest&, std::string& error)>;

    explicit Resources(std::filesystem::path assetsDir,
                       const ComponentRegistry& registry = ComponentRegistry::instance());

    /// Registers (or replaces) the loader of a kind with the file endings it looks for, in order.
    static void registerLoader(std::string kind, std::vector<std::string> extensions, Loader loader);

    /// A resource of type T (which names its kind in T::kKind) from the current engine's Resources;
    /// nullptr with a logged error when it cannot be loaded.
    template <class T>
    static std::shared_ptr<T> load(std::string_view path) {
        return std::static_pointer_cast<T>(detail::loadResource(T::kKind, path));
    }

    /// A resource of a kind; nullptr with a logged error when it cannot be loaded.
    std::shared_ptr<Resource> loadKind(std::string_view kind, std::string_view path);
    /// Forgets every loaded resource; holders of a resource keep theirs.
    void unloadAll() { m_cache.clear(); }
    const std::filesystem::path& folder() const { return m_folder; }
    /// The content folder the resources live in (assets).
    const std::filesystem::path& assetsDir() const { return m_assetsDir; }

private:
    friend std::shared_ptr<Resource> detail::loadResource(std::string_view kind, std::string_view path);
    static Resources* installed();

    std::filesystem::path m_assetsDir;
    std::filesystem::path m_folder;
    const ComponentRegistry* m_registry;
    std::map<std::string, std::shared_ptr<Resource>, std::less<>> m_cache;
};

}  // namespace engine::content
