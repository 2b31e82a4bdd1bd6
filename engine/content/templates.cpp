/*
 * Builds a named template on first request, caches the outcome and copies the cached object on
 * demand. The static instantiate finds the current engine's Templates, asks prototype for the
 * cached root and hands it to the engine to copy. A failed build ends in a logged error and
 * nullptr.
 */
#include "engine/content/templates.h"

#include "engine/core/log.h"

namespace engine::content {

Templates::Templates(std::filesystem::path assetsDir, const ComponentRegistry& registry)
    : m_loader(std::move(assetsDir), registry) {}

const GameObject* Templates::prototype(const std::string& name, std::string& error) {
    auto it = m_entries.find(name);
    if (it == m_entries.end()) {
        Entry entry;
        entry.holder = std::make_unique<Scene>("Template " + name, -1);
        std::vector<std::string> problems;
        entry.root = m_loader.buildTemplate(name, *entry.holder, problems);
        if (entry.root == nullptr) {
            for (const std::string& problem : problems) {
                Log::error(problem);
            }
            entry.error = problems.empty() ? "template could not be built" : problems.front();
            // A broken template keeps only its reason: nothing half-built is kept around.
            entry.holder.reset();
        }
        // Failures are cached too, so a broken template is not built again and its full problem
        // list is logged once. Moving the entry keeps root valid, because the Scene stays at its
        // heap address.
        it = m_entries.emplace(name, std::move(entry)).first;
    }
    // Replaces whatever the caller passed in; the text is empty after a successful build.
    error = it->second.error;
    return it->second.root;
}

GameObject* Templates::instantiate(const std::string& name, Transform* parent) {
    Templates* templates = Engine::exists() ? Engine::current().findSystem<Templates>() : nullptr;
    if (templates == nullptr) {
        Log::error("Template '" + name + "' not instantiated: no templates are installed");
        return nullptr;
    }
    std::string error;
    const GameObject* prototype = templates->prototype(name, error);
    if (prototype == nullptr) {
        Log::error("Template '" + name + "' not instantiated: " + error);
        return nullptr;
    }
    return &Engine::current().instantiate(*prototype, parent);
}

}  // namespace engine::content
