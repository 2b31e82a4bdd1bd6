/*
 * Turns slash-separated object paths into live objects and back, searching the current engine's
 * scenes on each call and keeping no results between calls.
 */
#include "engine/content/scene_ref_resolver.h"

#include "engine/core/engine.h"

namespace engine::content {

const SceneRefResolver& SceneRefResolver::shared() {
    static const SceneRefResolver s_resolver;
    return s_resolver;
}

GameObject* SceneRefResolver::findObject(std::string_view path) const {
    // A lone "/" names no object, so a path needs at least two characters.
    if (!Engine::exists() || path.size() < 2 || path.front() != '/') {
        return nullptr;
    }
    path.remove_prefix(1);
    Engine& engine = Engine::current();
    if (GameObject* found = engine.activeScene().find(path)) {
        return found;
    }
    return engine.persistentScene().find(path);
}

std::string SceneRefResolver::pathOf(const GameObject& object) const {
    std::string path;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        // The walk goes from the object up to its root, so each name goes in front: Play under
        // Canvas gives "/Play", then "/Canvas/Play".
        path.insert(0, "/" + o->name());
    }
    return path;
}

}  // namespace engine::content
