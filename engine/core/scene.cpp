/*
 * Owns a scene's root objects and keeps their order, which attachRoot() and detachRoot() change by
 * moving the owning pointers in and out. Both mark the engine's order dirty when an engine exists.
 * A code-built scene is filled by looking up a builder under its name and running it on the scene.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/engine.h"

namespace engine {

Scene::~Scene() {
    // Roots in reverse so later objects, which may point at earlier ones, go first.
    while (!m_roots.empty()) {
        m_roots.pop_back();
    }
}

GameObject& Scene::createObject(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *object;
    attachRoot(std::move(object));
    return ref;
}

GameObject* Scene::find(std::string_view path) const {
    std::string_view first = path.substr(0, path.find('/'));
    for (const auto& root : m_roots) {
        if (root->name() != first) {
            continue;
        }
        if (first.size() == path.size()) {
            return root.get();
        }
        // A miss here moves on to the next root of the same name. For "a/b", first is "a" and "b"
        // is searched below it.
        if (Transform* t = root->transform().find(path.substr(first.size() + 1))) {
            return &t->gameObject();
        }
    }
    return nullptr;
}

// Ownership passes to the caller, so dropping the result destroys the object; null means it was no
// root of this scene.
std::unique_ptr<GameObject> Scene::detachRoot(GameObject& root) {
    auto it = std::find_if(m_roots.begin(), m_roots.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == m_roots.end()) {
        return nullptr;
    }
    std::unique_ptr<GameObject> out = std::move(*it);
    m_roots.erase(it);
    out->m_scene = nullptr;
    if (Engine::exists()) {
        Engine::current().markOrderDirty();
    }
    return out;
}

void Scene::attachRoot(std::unique_ptr<GameObject> root, int index) {
    root->m_scene = this;
    root->m_parent = nullptr;
    root->m_transform.touch();
    if (index < 0 || index >= static_cast<int>(m_roots.size())) {
        m_roots.push_back(std::move(root));
    } else {
        m_roots.insert(m_roots.begin() + index, std::move(root));
    }
    // The size has grown by one: with two roots before, index 2 was appended and is m_roots[2]
    // now, while 7 or -1 means the last.
    GameObject& placed =
        index < 0 || index >= static_cast<int>(m_roots.size()) ? *m_roots.back() : *m_roots[index];
    placed.refreshActiveInHierarchy(m_loaded);
    if (Engine::exists()) {
        Engine::current().markOrderDirty();
    }
}

bool CodeSceneSource::build(const std::string& name, Scene& scene, std::string& error) {
    auto it = m_builders.find(name);
    if (it == m_builders.end()) {
        error = "no builder named '" + name + "'";
        return false;
    }
    it->second(scene);
    return true;
}

}  // namespace engine
