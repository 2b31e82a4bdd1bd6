#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Transform;
class CloneMap;

/// A piece of behaviour or data on a game object. The engine calls the lifecycle hooks:
/// awake when the component first becomes active, onEnable/onDisable as it is enabled or its object
/// activated, start before its first update, then update, fixedUpdate and lateUpdate every frame while
/// it is enabled and its object is active, and onDestroy when it is destroyed. Within one scene the
/// calls follow hierarchy order, and components of one object their order on the object.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    /// Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;
    bool isDestroying() const { return m_destroying; }

    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    /// Starts a routine owned by this component: it runs at once up to its first wait and stops when
    /// this component is destroyed or its object deactivated.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    /// A copy of this component for Instantiate; nullptr when the type cannot be copied.
    /// Types say ENGINE_CLONEABLE(Type) to be copied with their copy constructor.
    virtual std::unique_ptr<Component> clone() const;
    /// After Instantiate, points references at the copies of what was copied along. By default the
    /// remap fallback does it (the content registry re-points registered reference fields).
    virtual void remapReferences(const CloneMap& map);

    /// Makes copies of types that do not copy themselves (the content registry installs one).
    using CloneFallback = std::function<std::unique_ptr<Component>(const Component&)>;
    static void setCloneFallback(CloneFallback fallback);
    /// Re-points references of copies whose type keeps the default remapReferences.
    using RemapFallback = std::function<void(Component&, const CloneMap&)>;
    static void setRemapFallback(RemapFallback fallback);

protected:
    Component(const Component& other);
    Component& operator=(const Component&) = delete;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// Runs before awake; returning false skips awake and everything after (singletons refuse
    /// duplicates this way).
    virtual bool preAwake() { return true; }

private:
    friend class GameObject;
    friend class Engine;

    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_refused = false;
    bool m_enableCalled = false;
    bool m_started = false;
    bool m_destroying = false;
};

/// Maps originals to their copies during Instantiate.
class CloneMap {
public:
    void add(const Object& original, Object& copy) { m_pairs.push_back({original.id(), &copy}); }
    /// The copy of an original, or nullptr when it was not copied along.
    Object* find(ObjectId original) const {
        for (const auto& p : m_pairs) {
            if (p.original == original) {
                return p.copy;
            }
        }
        return nullptr;
    }
    /// The copy's handle when the target was copied along, else the handle unchanged.
    template <class T>
    Ref<T> map(const Ref<T>& ref) const {
        Object* copy = find(ref.id());
        return copy ? Ref<T>(static_cast<T*>(copy)) : ref;
    }

private:
    struct Pair {
        ObjectId original;
        Object* copy;
    };
    std::vector<Pair> m_pairs;
};

}  // namespace engine

/// Lets Instantiate copy a component type with its copy constructor.
#define ENGINE_CLONEABLE(Type)                                  \
    std::unique_ptr<engine::Component> clone() const override { \
        return std::make_unique<Type>(*this);                   \
    }
