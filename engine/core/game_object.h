/*
 * Defines the node of the scene tree and the component lookups on it. An object owns its
 * components and children through unique_ptr, while the links to parent and scene are plain
 * pointers back up. Lookups compare types with dynamic_cast, so asking for a base class also finds
 * derived components, and they pass over components already marked for destruction. The Component
 * templates at the end forward to the owning object and sit here because they need the complete
 * GameObject type.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

/// An object in a scene: a name, a tag, a layer, an active flag, a transform, components and children.
/// Its scene (or parent) owns it; keep Ref<GameObject> rather than pointers across frames.
class GameObject : public Object {
public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void setTag(std::string tag) { m_tag = std::move(tag); }
    bool compareTag(std::string_view tag) const { return m_tag == tag; }
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }
    /// Hidden objects (made by singletons on demand) are neither saved nor shown.
    bool hidden() const { return m_hidden; }
    void setHidden(bool hidden) { m_hidden = hidden; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void setActive(bool active);
    bool isDestroying() const { return m_destroying; }

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    /// The scene holding this object's root; nullptr while the object is being built outside a scene.
    Scene* scene() const;

    // Builds the component and passes it to the non-template overload, which the inner call
    // selects because T cannot be deduced there. The cast back is sound because the object was
    // just created as a T.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& addComponent(std::unique_ptr<Component> component);

    // Returns the first match in the order the components were added, or nullptr. The object's
    // active state plays no part.
    template <class T>
    T* getComponent() const {
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroying) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_destroying) {
                out.push_back(t);
            }
        }
        return out;
    }
    // Searches depth first: this object, then each child's whole subtree in order. An inactive
    // object ends the search for its branch unless includeInactive is set, since nothing below it
    // can be active either.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return nullptr;
        }
        if (T* t = getComponent<T>()) {
            return t;
        }
        for (const auto& child : m_children) {
            if (T* t = child->getComponentInChildren<T>(includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    // Appends to the caller's vector, so the recursion shares one list and earlier contents stay.
    // The order is parent before children.
    template <class T>
    void collectComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !m_activeInHierarchy) {
            return;
        }
        for (T* t : getComponents<T>()) {
            out.push_back(t);
        }
        for (const auto& child : m_children) {
            child->collectComponentsInChildren(out, includeInactive);
        }
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectComponentsInChildren(out, includeInactive);
        return out;
    }
    // Starts at this object, not at its parent, and climbs to the root. Inactive ancestors are
    // searched too.
    template <class T>
    T* getComponentInParent() const {
        for (const GameObject* o = this; o != nullptr; o = o->m_parent) {
            if (T* t = o->getComponent<T>()) {
                return t;
            }
        }
        return nullptr;
    }
    // The raw list: unlike getComponents, it still holds components marked for destruction.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    GameObject* parent() const { return m_parent; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return m_children; }

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;

    // Recomputes the cached state for this object and everything below it. It does not notify the
    // engine; setActive does that afterwards.
    void refreshActiveInHierarchy(bool parentActive);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    // The object's own wish, kept while a parent is inactive, so it takes effect again once the
    // parent returns.
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;  // false until the object is placed in a loaded scene
    bool m_hidden = false;
    bool m_destroying = false;
    Transform m_transform;
    Scene* m_scene = nullptr;  // set on roots only
    // Not owning; nullptr on a root. The parent's m_children holds the owning pointer.
    GameObject* m_parent = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    std::vector<std::unique_ptr<GameObject>> m_children;
};

// All conditions must hold: the component's own flags, an owner, and an owner active in the
// hierarchy. The null test comes before the owner is used, so a component not yet attached gives
// false.
inline bool Component::isActiveAndEnabled() const {
    return m_enabled && !m_destroying && !m_refused && m_gameObject != nullptr &&
           m_gameObject->activeInHierarchy();
}

template <class T>
T* Component::getComponent() const {
    // Needs an attached component: m_gameObject is used without a null test here and in the three
    // lookups below. GameObject::addComponent sets it.
    return m_gameObject->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return m_gameObject->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return m_gameObject->getComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
    return m_gameObject->getComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
