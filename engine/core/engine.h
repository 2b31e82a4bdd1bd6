#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/scene_source.h"
#include "engine/core/signal.h"

namespace engine {

/// A module that runs at fixed points of the frame (physics, navigation, tweens, hosts' input).
/// Systems run in the order of their `order` value, then of adding.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// Step 1: before anything else in the frame (input, posted work).
    virtual void frameStart() {}
    /// Step 2: once per fixed step, after every component's fixedUpdate.
    virtual void fixedStep(float) {}
    /// Step 3: after every component's update.
    virtual void update() {}
    /// Step 5: after every component's lateUpdate.
    virtual void lateUpdate() {}
    /// Step 6: after destruction and scene loads.
    virtual void frameEnd() {}
    /// A scene was built and is about to be entered (its objects are not awake yet).
    virtual void sceneEntering(Scene&) {}
    /// A scene was entered: its objects are awake.
    virtual void sceneLoaded(Scene&) {}
    /// A scene is about to be unloaded; its objects still exist.
    virtual void sceneUnloading(Scene&) {}
};

/// Progress of an asynchronous scene load.
struct AsyncOperation {
    std::string sceneName;
    float progress = 0.0f;
    bool isDone = false;
    bool failed = false;
};

/// The engine: owns the scenes, the routines and the systems, and runs the frame loop.
/// One engine exists at a time; game code reaches it through Engine::current().
///
/// A frame: (1) systems' frameStart and work posted from other threads; (2) fixed steps: fixedUpdate,
/// then systems' fixedStep (physics, contacts); (3) start for new components, update, systems' update;
/// (4) routines whose wait is over; (5) lateUpdate, systems' lateUpdate (tweens); (6) destruction queue,
/// scene loads, systems' frameEnd.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    /// Runs one frame that took `unscaledDeltaSeconds` of real time.
    void frame(float unscaledDeltaSeconds);
    bool inFrame() const { return m_inFrame; }
    /// Asks the host to close the application after the current frame (a phone leaves the game).
    void requestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // Scenes ---------------------------------------------------------------------------------------
    /// Adds a source of scene content; sources are asked in the order added.
    void addSceneSource(std::shared_ptr<SceneSource> source);
    void setBuildOrder(std::vector<std::string> names) { m_buildOrder = std::move(names); }
    const std::vector<std::string>& buildOrder() const { return m_buildOrder; }
    int buildIndexOf(std::string_view name) const;
    /// Loads a scene in place of the active one: at the end of the current frame, or at once when
    /// called outside a frame. Returns false when no source knows the name.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    /// Loads a scene over later frames; the load finishes at the end of the next frame.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    Scene& activeScene() { return *m_active; }
    /// The scene that holds objects surviving scene loads.
    Scene& persistentScene() { return *m_persistent; }
    /// Moves the object's root into the surviving scene.
    void dontDestroyOnLoad(GameObject& object);
    /// Raised after a scene was entered, with the scene.
    Signal<Scene&> sceneLoaded;

    // Objects --------------------------------------------------------------------------------------
    /// Creates a root object in the active scene.
    GameObject& createObject(std::string name = "GameObject");
    /// Copies an object with its components and children. The copy is a root of the active scene,
    /// or a child of `parent` keeping the original's local pose.
    GameObject& instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    /// Marks an object (and its children) for destruction at the end of the frame, or after a delay in
    /// game seconds.
    void destroy(GameObject& object, float delaySeconds = 0.0f);
    void destroy(Component& component, float delaySeconds = 0.0f);

    /// Active object by name, or by path from a root ("a/b/c").
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject(includeInactive, [&](GameObject& o) {
            if (found == nullptr) {
                found = o.getComponent<T>();
            }
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        forEachObject(includeInactive, [&](GameObject& o) {
            for (T* t : o.getComponents<T>()) {
                out.push_back(t);
            }
            return true;
        });
        return out;
    }
    /// Visits objects of the surviving scene and then the active scene in hierarchy order until the
    /// visitor returns false. Inactive objects (and everything under them) only when asked.
    void forEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

    // Routines and systems ------------------------------------------------------------------------
    RoutineScheduler& routines() { return m_routines; }
    EngineSystem& addSystem(std::unique_ptr<EngineSystem> system, int order = 0);
    template <class T>
    T* findSystem() const {
        for (const auto& s : m_systems) {
            if (auto* t = dynamic_cast<T*>(s.system.get())) {
                return t;
            }
        }
        return nullptr;
    }
    /// The system of type T, created on first use.
    template <class T>
    T& system(int order = 0) {
        if (T* t = findSystem<T>()) {
            return *t;
        }
        return static_cast<T&>(addSystem(std::make_unique<T>(), order));
    }

    // Used by GameObject and Component --------------------------------------------------------------
    void markOrderDirty() { m_orderDirty = true; }
    void activate(GameObject& object);
    void deactivate(GameObject& object);
    void activateComponent(Component& component);

private:
    struct Pose {
        glm::vec3 position;
        glm::quat rotation;
    };
    GameObject& place(const GameObject& original, Transform* parent, const Pose* pose);
    void forEachSystem(const std::function<void(EngineSystem&)>& visit);
    void runStarts();
    void rebuildOrder();
    void collectOrder(GameObject& object);
    void processDestroys();
    void processSceneLoads();
    bool performLoad(const std::string& name);
    void teardown(GameObject& object);
    void teardownComponent(Component& component);
    void detachAndFree(GameObject& object);
    SceneSource* sourceFor(const std::string& name) const;
    static std::unique_ptr<GameObject> cloneTree(const GameObject& source, CloneMap& map);
    void unloadScene(Scene& scene);
    void enterScene(Scene& scene);

    struct SystemEntry {
        int order;
        std::unique_ptr<EngineSystem> system;
    };
    struct DelayedDestroy {
        ObjectId target;
        double at;
        bool isComponent;
    };
    struct PendingLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> operation;
        long dueFrame;
    };

    std::unique_ptr<Scene> m_persistent;
    std::unique_ptr<Scene> m_active;
    std::vector<std::shared_ptr<SceneSource>> m_sources;
    std::vector<std::string> m_buildOrder;
    std::vector<PendingLoad> m_pendingLoads;
    RoutineScheduler m_routines;
    std::vector<SystemEntry> m_systems;
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<DelayedDestroy> m_delayed;
    std::vector<Component*> m_order;
    std::vector<Ref<Component>> m_pendingStarts;
    bool m_orderDirty = true;
    bool m_inFrame = false;
    bool m_quitRequested = false;
    double m_fixedAccumulator = 0.0;
};

/// Shorthands for the current engine.
inline GameObject& createObject(std::string name = "GameObject") {
    return Engine::current().createObject(std::move(name));
}
inline void destroy(GameObject& object, float delaySeconds = 0.0f) {
    Engine::current().destroy(object, delaySeconds);
}
inline void destroy(Component& component, float delaySeconds = 0.0f) {
    Engine::current().destroy(component, delaySeconds);
}
inline GameObject& instantiate(const GameObject& original, Transform* parent = nullptr) {
    return Engine::current().instantiate(original, parent);
}

}  // namespace engine
