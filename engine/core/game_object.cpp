/*
 * Keeps the active state of an object tree current and attaches components. Each object caches its
 * effective state, its own flag combined with the state above it, and a change is pushed down the
 * whole subtree before the engine hears of it. The engine calls are skipped when no engine exists.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(std::string name) : m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() {
    // Children go first so that no child outlives the parent it points at.
    m_children.clear();
    m_components.clear();
}

// Only roots carry m_scene, so this climbs to the root first; a child's own m_scene says nothing.
Scene* GameObject::scene() const {
    const GameObject* root = this;
    while (root->m_parent != nullptr) {
        root = root->m_parent;
    }
    return root->m_scene;
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    m_activeInHierarchy = parentActive && m_activeSelf;
    for (auto& child : m_children) {
        child->refreshActiveInHierarchy(m_activeInHierarchy);
    }
}

void GameObject::setActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    // Must be read before the refresh below overwrites the cached value.
    bool wasActive = m_activeInHierarchy;
    m_activeSelf = active;
    bool parentActive;
    if (m_parent != nullptr) {
        parentActive = m_parent->m_activeInHierarchy;
    } else {
        // A root has no parent to ask, so a loaded scene stands in for an active one.
        parentActive = m_scene != nullptr && m_scene->isLoaded();
    }
    refreshActiveInHierarchy(parentActive);
    if (!Engine::exists()) {
        return;
    }
    Engine::current().markOrderDirty();
    // Compares effective states: setting the flag under an inactive parent changes neither, so the
    // engine is not called.
    if (!wasActive && m_activeInHierarchy) {
        Engine::current().activate(*this);
    } else if (wasActive && !m_activeInHierarchy) {
        Engine::current().deactivate(*this);
    }
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    // Taken before the move below empties the pointer.
    Component& c = *component;
    c.m_gameObject = this;
    m_components.push_back(std::move(component));
    if (Engine::exists()) {
        Engine::current().markOrderDirty();
        if (m_activeInHierarchy) {
            Engine::current().activateComponent(c);
        }
    }
    return c;
}

}  // namespace engine
