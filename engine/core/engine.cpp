/*
 * Runs the game frame and owns what it works on: a scene that survives loads, the active scene,
 * the added systems and the routines. A frame takes input, runs fixed steps, starts, updates,
 * routines and late updates, and only then frees objects and loads scenes, so earlier hooks work
 * on objects still in memory. Flags on each component record which hooks have run, and m_order
 * caches the calling order until something marks it dirty. Destruction is queued, as are scene
 * loads asked for inside a frame.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/main_thread.h"
#include "engine/core/time.h"

namespace engine {

namespace {

Engine* s_current = nullptr;

// Float seconds added up land a hair short of a whole fixed step; without the slack a step would
// sometimes slip to the next frame.
constexpr double kStepSlack = 1e-7;

}  // namespace

// Both scenes are marked loaded from the start, because unloadScene skips a scene that is not. The
// Time values are static, so they are reset here; otherwise a second engine would go on from the
// first one's clock and frame count.
Engine::Engine()
    : m_persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      m_active(std::make_unique<Scene>("Untitled", -1)) {
    if (s_current != nullptr) {
        Log::error("A second Engine was created while one exists; the new one takes over");
    }
    s_current = this;
    m_persistent->m_loaded = true;
    m_active->m_loaded = true;
    Time::s_deltaTime = 0.0f;
    Time::s_unscaledDeltaTime = 0.0f;
    Time::s_smoothDeltaTime = 0.0f;
    Time::s_time = 0.0;
    Time::s_unscaledTime = 0.0;
    Time::s_timeScale = 1.0f;
    Time::s_fixedDeltaTime = 0.02f;
    Time::s_frameCount = 0;
    Time::s_inFixedStep = false;
}

// The scenes go first, while s_current is still set and the systems are alive: onDestroy hooks and
// the Component destructor reach the engine through current(), and unloadScene notifies the
// systems.
Engine::~Engine() {
    unloadScene(*m_active);
    unloadScene(*m_persistent);
    m_active.reset();
    m_persistent.reset();
    m_systems.clear();
    // A newer engine may have taken over, and its registration must stay.
    if (s_current == this) {
        s_current = nullptr;
    }
}

Engine& Engine::current() {
    if (s_current == nullptr) {
        Log::error("No Engine exists");
        std::abort();
    }
    return *s_current;
}

bool Engine::exists() {
    return s_current != nullptr;
}

// ---- the frame ------------------------------------------------------------------------------------

void Engine::frame(float unscaledDeltaSeconds) {
    // While this is set, loadScene queues its request instead of replacing the scene under the
    // running hooks.
    m_inFrame = true;
    float dt = std::max(0.0f, unscaledDeltaSeconds);
    Time::s_frameCount += 1;
    Time::s_unscaledDeltaTime = dt;
    // The cap applies before the scale and only to scaled time. With a maximum of 0.33 and a scale
    // of 1, a 2 second hitch adds 0.33 to the game time and 2 to the unscaled time.
    Time::s_deltaTime = std::min(dt, Time::s_maximumDeltaTime) * Time::s_timeScale;
    Time::s_time += Time::s_deltaTime;
    Time::s_unscaledTime += dt;
    // The first frame seeds the average, which would otherwise climb slowly from 0. After that a
    // new delta weighs one fifth: 0.016 followed by a 0.026 frame gives 0.018.
    Time::s_smoothDeltaTime = Time::s_frameCount == 1
                                  ? Time::s_deltaTime
                                  : 0.8f * Time::s_smoothDeltaTime + 0.2f * Time::s_deltaTime;

    // 1. input and work handed over from other threads
    forEachSystem([&](EngineSystem& system) { system.frameStart(); });
    MainThread::drain();

    // 2. fixed steps
    runStarts();
    // Time left over is carried to the next frame: with a step of 0.02, a 0.05 frame runs two
    // steps and keeps 0.01.
    m_fixedAccumulator += Time::s_deltaTime;
    // Enough steps to cover the longest unscaled frame, and at least one: a maximum of 0.33 with a
    // step of 0.02 gives 16.5, rounded up to 17.
    int maxSteps =
        std::max(1, static_cast<int>(std::ceil(Time::s_maximumDeltaTime / Time::s_fixedDeltaTime)));
    int steps = 0;
    while (m_fixedAccumulator + kStepSlack >= Time::s_fixedDeltaTime && steps < maxSteps) {
        m_fixedAccumulator -= Time::s_fixedDeltaTime;
        ++steps;
        Time::s_inFixedStep = true;
        rebuildOrder();
        for (Component* c : m_order) {
            // Checked per call, because a hook earlier in this pass may have disabled or destroyed
            // the component. Its pointer still holds, since destroy only marks and queues until
            // the end of the frame.
            if (c->m_started && c->isActiveAndEnabled()) {
                c->fixedUpdate();
            }
        }
        forEachSystem([&](EngineSystem& system) { system.fixedStep(Time::s_fixedDeltaTime); });
        Time::s_inFixedStep = false;
    }
    // Drops the backlog once the cap is hit, so slow frames do not pile up ever more steps. At
    // scale 2 a 0.66 frame runs 17 steps of 0.02, and the 0.32 left is cut to 0.02.
    if (steps == maxSteps) {
        m_fixedAccumulator = std::min(m_fixedAccumulator, static_cast<double>(Time::s_fixedDeltaTime));
    }
    // The slack can let a step run slightly early and leave a tiny negative remainder, which is
    // dropped here.
    m_fixedAccumulator = std::max(0.0, m_fixedAccumulator);

    // 3. start and update
    runStarts();
    for (Component* c : m_order) {
        if (c->m_started && c->isActiveAndEnabled()) {
            c->update();
        }
    }
    forEachSystem([&](EngineSystem& system) { system.update(); });

    // 4. routines
    m_routines.resumeReady();

    // 5. late update, then tweens and other late systems
    rebuildOrder();
    for (Component* c : m_order) {
        if (c->m_started && c->isActiveAndEnabled()) {
            c->lateUpdate();
        }
    }
    forEachSystem([&](EngineSystem& system) { system.lateUpdate(); });

    // 6. destruction, scene loads
    processDestroys();
    // Loads come after destruction, so objects destroyed this frame get their teardown before the
    // old scene is unloaded.
    processSceneLoads();
    // Cleared before frameEnd, so a system that calls loadScene from there gets the load at once.
    m_inFrame = false;
    forEachSystem([&](EngineSystem& system) { system.frameEnd(); });
}

void Engine::runStarts() {
    // Components enabled while these starts run (start may add some) wait for the next pass.
    std::vector<Ref<Component>> pending;
    pending.swap(m_pendingStarts);
    for (const Ref<Component>& ref : pending) {
        Component* c = ref.get();
        // A component disabled before its start is dropped here and queued again by
        // activateComponent when next enabled. One switched off and on in between is listed twice,
        // and the m_started check skips the second entry.
        if (c != nullptr && !c->m_started && c->m_enableCalled && c->isActiveAndEnabled()) {
            c->m_started = true;
            c->start();
        }
    }
    rebuildOrder();
}

// Has to run between any freeing of components and the next walk over m_order, which holds plain
// pointers. Persistent roots are collected first, so surviving objects get their calls before
// those of the active scene.
void Engine::rebuildOrder() {
    if (!m_orderDirty) {
        return;
    }
    m_orderDirty = false;
    m_order.clear();
    for (const auto& root : m_persistent->m_roots) {
        collectOrder(*root);
    }
    for (const auto& root : m_active->m_roots) {
        collectOrder(*root);
    }
}

// Depth first: an object's own components, then each child in turn. An inactive or dying object
// cuts off its whole branch.
void Engine::collectOrder(GameObject& object) {
    if (!object.m_activeInHierarchy || object.m_destroying) {
        return;
    }
    for (const auto& c : object.m_components) {
        if (c->m_enabled && c->m_awoken && !c->m_refused && !c->m_destroying) {
            m_order.push_back(c.get());
        }
    }
    for (const auto& child : object.m_children) {
        collectOrder(*child);
    }
}

// ---- activation -------------------------------------------------------------------------------------

void Engine::activateComponent(Component& c) {
    if (c.m_destroying || c.m_gameObject == nullptr) {
        return;
    }
    // awake does not depend on m_enabled: a disabled component on an active object is awoken too,
    // but gets no onEnable. The flag is set before the hooks, so a nested call, such as setEnabled
    // from awake, does not wake it twice.
    if (!c.m_awoken) {
        c.m_awoken = true;
        markOrderDirty();
        if (!c.preAwake()) {
            // The refusal is permanent. Later calls stop at the check below, collectOrder leaves
            // the component out, and teardownComponent skips its onDestroy.
            c.m_refused = true;
            return;
        }
        c.awake();
    }
    if (c.m_refused) {
        return;
    }
    // Everything is read afresh, since awake may have disabled the component, deactivated its
    // object or destroyed it. m_enableCalled pairs each onEnable with one onDisable.
    if (c.m_enabled && !c.m_enableCalled && c.m_gameObject->m_activeInHierarchy && !c.m_destroying) {
        c.m_enableCalled = true;
        // start is only queued here and runs in a later runStarts, so the hooks of everything
        // woken together come before it. Enabling again after start has run does not queue it
        // again.
        if (!c.m_started) {
            m_pendingStarts.emplace_back(&c);
        }
        c.onEnable();
    }
}

void Engine::activate(GameObject& object) {
    if (!object.m_activeInHierarchy) {
        return;
    }
    // Index loops: awake and onEnable may add components and children.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        activateComponent(*object.m_components[i]);
        // The hook just called may have deactivated this object; the remaining components and
        // children then wait for the next activation.
        if (!object.m_activeInHierarchy) {
            return;
        }
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i) {
        activate(*object.m_children[i]);
    }
}

void Engine::deactivate(GameObject& object) {
    // The caller must have refreshed the hierarchy flags first. An object that still counts as
    // active is left alone together with its children.
    if (object.m_activeInHierarchy) {
        return;
    }
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        if (c.m_enableCalled) {
            c.m_enableCalled = false;
            c.onDisable();
        }
        // Runs for components without an onEnable too, since a disabled component on an active
        // object can still own routines.
        m_routines.stopAll(c.id());
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i) {
        deactivate(*object.m_children[i]);
    }
}

// ---- objects --------------------------------------------------------------------------------------

GameObject& Engine::createObject(std::string name) {
    return m_active->createObject(std::move(name));
}

// Copies an object with its components and children, recording each original and its copy in the
// map. References inside the copies still point at the originals until place remaps them.
std::unique_ptr<GameObject> Engine::cloneTree(const GameObject& source, CloneMap& map) {
    // The copy is built outside any scene, so nothing in it wakes until it is placed.
    auto copy = std::make_unique<GameObject>(source.name());
    copy->m_tag = source.m_tag;
    copy->m_layer = source.m_layer;
    copy->m_hidden = source.m_hidden;
    copy->m_activeSelf = source.m_activeSelf;
    const Transform& st = source.m_transform;
    Transform& ct = copy->m_transform;
    ct.setLocalPosition(st.localPosition());
    ct.setLocalRotation(st.localRotation());
    ct.setLocalScale(st.localScale());
    // The object and its transform are mapped separately, as a reference may name either one.
    map.add(source, *copy);
    map.add(st, ct);
    for (const auto& component : source.m_components) {
        if (component->m_destroying) {
            continue;
        }
        std::unique_ptr<Component> c = component->clone();
        if (!c) {
            Log::warning("Instantiate: a component of '" + source.name() +
                         "' cannot be copied; the copy goes without it");
            continue;
        }
        map.add(*component, *c);
        // A copied component starts without an owner, and its transform() and name() go through
        // this pointer.
        c->m_gameObject = copy.get();
        copy->m_components.push_back(std::move(c));
    }
    for (const auto& child : source.m_children) {
        std::unique_ptr<GameObject> childCopy = cloneTree(*child, map);
        childCopy->m_parent = copy.get();
        childCopy->m_transform.touch();
        copy->m_children.push_back(std::move(childCopy));
    }
    return copy;
}

GameObject& Engine::instantiate(const GameObject& original, Transform* parent) {
    return place(original, parent, nullptr);
}

GameObject& Engine::instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                                Transform* parent) {
    const Pose pose{position, rotation};
    return place(original, parent, &pose);
}

GameObject& Engine::place(const GameObject& original, Transform* parent, const Pose* pose) {
    CloneMap map;
    std::unique_ptr<GameObject> copy = cloneTree(original, map);
    std::vector<Component*> copies;
    copy->collectComponentsInChildren(copies, true);
    // Remapping waits until the whole tree is copied, because a reference may point at something
    // copied later than its holder. Inactive children are included.
    for (Component* c : copies) {
        c->remapReferences(map);
    }
    GameObject& placed = *copy;
    if (parent != nullptr) {
        GameObject& p = parent->gameObject();
        placed.m_parent = &p;
        placed.m_transform.touch();
        p.m_children.push_back(std::move(copy));
        placed.refreshActiveInHierarchy(p.m_activeInHierarchy);
    } else {
        m_active->attachRoot(std::move(copy));
    }
    // The pose is set before the copy wakes, so awake already sees where the copy stands.
    if (pose != nullptr) {
        placed.transform().setPosition(pose->position);
        placed.transform().setRotation(pose->rotation);
    }
    markOrderDirty();
    // Does nothing if the copy is not active in the hierarchy, for example under an inactive
    // parent; its awake then comes with a later activation.
    activate(placed);
    return placed;
}

void Engine::destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        // Keeps the id rather than a pointer, so an object freed before its time simply resolves
        // to nothing when the entry falls due.
        m_delayed.push_back({object.id(), Time::timeAsDouble() + delaySeconds, false});
        return;
    }
    if (object.m_destroying) {
        return;
    }
    // The mark takes effect now, while the teardown hooks and the freeing wait for
    // processDestroys. It also keeps a second call from queuing the object again.
    object.m_destroying = true;
    m_destroyObjects.emplace_back(&object);
    markOrderDirty();
}

void Engine::destroy(Component& component, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        m_delayed.push_back({component.id(), Time::timeAsDouble() + delaySeconds, true});
        return;
    }
    if (component.m_destroying) {
        return;
    }
    component.m_destroying = true;
    m_destroyComponents.emplace_back(&component);
    markOrderDirty();
}

// Each closing hook runs only if its opening one did: onDisable after onEnable, onDestroy after an
// accepted awake. A component that never woke gets neither.
void Engine::teardownComponent(Component& c) {
    if (c.m_enableCalled) {
        c.m_enableCalled = false;
        c.onDisable();
    }
    if (c.m_awoken && !c.m_refused) {
        c.onDestroy();
    }
    m_routines.stopAll(c.id());
}

// Deactivates the whole branch first, so every onDisable in it comes before the first onDestroy
// made here; onDestroy then runs from parent to children. Nothing is freed, so these hooks can
// still reach each other's objects.
void Engine::teardown(GameObject& object) {
    if (object.m_activeInHierarchy) {
        object.refreshActiveInHierarchy(false);
        deactivate(object);
    }
    object.m_destroying = true;
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Component& c = *object.m_components[i];
        c.m_destroying = true;
        teardownComponent(c);
    }
    for (std::size_t i = 0; i < object.m_children.size(); ++i) {
        teardown(*object.m_children[i]);
    }
}

void Engine::detachAndFree(GameObject& object) {
    if (GameObject* parent = object.m_parent) {
        auto& kids = parent->m_children;
        auto it = std::find_if(kids.begin(), kids.end(), [&](const auto& c) { return c.get() == &object; });
        if (it != kids.end()) {
            // Taken out before the erase, so the destructor runs when the list is whole again
            // rather than in the middle of the change.
            std::unique_ptr<GameObject> doomed = std::move(*it);
            kids.erase(it);
        }
    } else if (Scene* scene = object.m_scene) {
        std::unique_ptr<GameObject> doomed = scene->detachRoot(object);
    }
    markOrderDirty();
}

void Engine::processDestroys() {
    double now = Time::timeAsDouble();
    for (auto it = m_delayed.begin(); it != m_delayed.end();) {
        // The slack absorbs rounding in the summed time: an entry due at 1.5 is taken at 1.4999995
        // instead of a frame later.
        if (it->at <= now + 1e-6) {
            Object* target = Object::resolve(it->target);
            if (target != nullptr) {
                // resolve yields a plain Object, so the flag stored by destroy decides the cast.
                // The call has no delay, so the target joins the queues emptied below in this same
                // frame.
                if (it->isComponent) {
                    destroy(*static_cast<Component*>(target));
                } else {
                    destroy(*static_cast<GameObject*>(target));
                }
            }
            it = m_delayed.erase(it);
        } else {
            ++it;
        }
    }
    // onDestroy may destroy more; keep going until the queues are empty.
    for (int round = 0; round < 64 && (!m_destroyObjects.empty() || !m_destroyComponents.empty()); ++round) {
        std::vector<Ref<Component>> components;
        // Swapped out because hooks may call destroy, which then fills the fresh queue for the
        // next round. Whatever is left after 64 rounds stays queued for the next frame.
        components.swap(m_destroyComponents);
        for (const Ref<Component>& ref : components) {
            Component* c = ref.get();
            if (c == nullptr) {
                continue;
            }
            teardownComponent(*c);
            auto& list = c->m_gameObject->m_components;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it != list.end()) {
                std::unique_ptr<Component> doomed = std::move(*it);
                list.erase(it);
            }
        }
        std::vector<Ref<GameObject>> objects;
        objects.swap(m_destroyObjects);
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* o = ref.get()) {
                teardown(*o);
            }
        }
        // A second pass, so all teardown hooks of this batch run before anything in it is freed.
        // The handles are resolved again because freeing a parent also frees a queued child.
        for (const Ref<GameObject>& ref : objects) {
            if (GameObject* o = ref.get()) {
                detachAndFree(*o);
            }
        }
        markOrderDirty();
    }
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    // Scenes own only roots, so asking for a child moves its whole tree.
    GameObject& root = object.transform().root().gameObject();
    Scene* scene = root.m_scene;
    if (scene == nullptr || scene == m_persistent.get()) {
        return;
    }
    std::unique_ptr<GameObject> moved = scene->detachRoot(root);
    if (moved) {
        m_persistent->attachRoot(std::move(moved));
    }
}

// ---- finding ----------------------------------------------------------------------------------------

namespace {

// The result says whether to go on: false ends the entire search, while a skipped branch returns
// true so that its siblings are still visited.
bool visitTree(GameObject& object, bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    if (object.isDestroying() || (!includeInactive && !object.activeInHierarchy())) {
        return true;
    }
    if (!visit(object)) {
        return false;
    }
    for (const auto& child : object.children()) {
        if (!visitTree(*child, includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void Engine::forEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
    // The persistent scene comes first, so a single-result search prefers a surviving object over
    // a match in the active scene.
    for (const Scene* scene : {m_persistent.get(), m_active.get()}) {
        for (const auto& root : scene->m_roots) {
            if (!visitTree(*root, includeInactive, visit)) {
                return;
            }
        }
    }
}

GameObject* Engine::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        for (const Scene* scene : {m_persistent.get(), m_active.get()}) {
            GameObject* found = scene->find(nameOrPath);
            // An inactive match does not end the search; the other scene is still tried.
            if (found != nullptr && found->activeInHierarchy()) {
                return found;
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    forEachObject(false, [&](GameObject& o) {
        if (o.name() == nameOrPath) {
            found = &o;
        }
        return found == nullptr;
    });
    return found;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    GameObject* found = nullptr;
    forEachObject(false, [&](GameObject& o) {
        if (o.compareTag(tag)) {
            found = &o;
        }
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    forEachObject(false, [&](GameObject& o) {
        if (o.compareTag(tag)) {
            out.push_back(&o);
        }
        return true;
    });
    return out;
}

// ---- systems ------------------------------------------------------------------------------------------

void Engine::forEachSystem(const std::function<void(EngineSystem&)>& visit) {
    // A system (or what it calls) may add another system, which moves the list; walk a copy. Systems
    // are only removed with the engine, so the pointers stay good.
    std::vector<EngineSystem*> systems;
    systems.reserve(m_systems.size());
    for (const auto& s : m_systems) {
        systems.push_back(s.system.get());
    }
    for (EngineSystem* system : systems) {
        visit(*system);
    }
}

EngineSystem& Engine::addSystem(std::unique_ptr<EngineSystem> system, int order) {
    EngineSystem& ref = *system;
    // upper_bound places a system after those of equal order, so ties keep the order they were
    // added in. With orders 0, 10, 10, a new 10 goes last and a new 5 goes second.
    auto at = std::upper_bound(m_systems.begin(), m_systems.end(), order,
                               [](int o, const SystemEntry& e) { return o < e.order; });
    m_systems.insert(at, SystemEntry{order, std::move(system)});
    // Stays valid when the list grows, since entries hold pointers and the system itself does not
    // move.
    return ref;
}

// ---- scenes -----------------------------------------------------------------------------------------

void Engine::addSceneSource(std::shared_ptr<SceneSource> source) {
    m_sources.push_back(std::move(source));
}

int Engine::buildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < m_buildOrder.size(); ++i) {
        if (m_buildOrder[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

SceneSource* Engine::sourceFor(const std::string& name) const {
    // Sources are asked in the order they were added, so the earliest one that has the name wins.
    for (const auto& source : m_sources) {
        if (source->has(name)) {
            return source.get();
        }
    }
    return nullptr;
}

bool Engine::loadScene(const std::string& name) {
    if (sourceFor(name) == nullptr) {
        Log::error("Scene '" + name + "' is unknown: no scene file or builder has that name");
        return false;
    }
    if (!m_inFrame) {
        return performLoad(name);
    }
    // Due in the current frame, so the load happens at its end. The true returned here means only
    // that the load is queued; a build failure then shows up in the log.
    m_pendingLoads.push_back({name, nullptr, Time::frameCount()});
    return true;
}

bool Engine::loadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_buildOrder.size())) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " is not in the build order");
        return false;
    }
    return loadScene(m_buildOrder[static_cast<std::size_t>(buildIndex)]);
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName = name;
    if (sourceFor(name) == nullptr) {
        Log::error("Scene '" + name + "' is unknown: no scene file or builder has that name");
        operation->failed = true;
        operation->isDone = true;
        return operation;
    }
    // Due one frame later than a plain load: asked for during frame 10, it reports progress 0.9 at
    // the end of that frame and loads at the end of frame 11.
    m_pendingLoads.push_back({name, operation, Time::frameCount() + 1});
    return operation;
}

void Engine::processSceneLoads() {
    if (m_pendingLoads.empty()) {
        return;
    }
    // Due entries are moved out first, because performLoad wakes objects whose hooks may call
    // loadScene and add to m_pendingLoads. Such a request waits for the next frame's pass.
    std::vector<PendingLoad> due;
    for (auto it = m_pendingLoads.begin(); it != m_pendingLoads.end();) {
        if (it->dueFrame <= Time::frameCount()) {
            due.push_back(std::move(*it));
            it = m_pendingLoads.erase(it);
        } else {
            if (it->operation) {
                it->operation->progress = 0.9f;
            }
            ++it;
        }
    }
    for (PendingLoad& load : due) {
        bool ok = performLoad(load.name);
        if (load.operation) {
            // A failed load is completed too, so code waiting on isDone does not hang; failed
            // tells the outcomes apart.
            load.operation->progress = 1.0f;
            load.operation->isDone = true;
            load.operation->failed = !ok;
        }
    }
}

bool Engine::performLoad(const std::string& name) {
    SceneSource* source = sourceFor(name);
    if (source == nullptr) {
        Log::error("Scene '" + name + "' is unknown: no scene file or builder has that name");
        return false;
    }
    // The new scene is built off to the side, with index -1 if its name is not in the build order.
    auto scene = std::make_unique<Scene>(name, buildIndexOf(name));
    std::string error;
    if (!source->build(name, *scene, error)) {
        // The scene never wakes: the current one stays as it was.
        Log::error("Scene '" + name + "' failed to load: " + error);
        return false;
    }
    // Systems hear of the new scene while the old one is still whole, before any of its teardown
    // hooks run.
    forEachSystem([&](EngineSystem& system) { system.sceneEntering(*scene); });
    unloadScene(*m_active);
    m_active = std::move(scene);
    enterScene(*m_active);
    return true;
}

void Engine::unloadScene(Scene& scene) {
    // Makes a repeated unload do nothing.
    if (!scene.m_loaded) {
        return;
    }
    forEachSystem([&](EngineSystem& system) { system.sceneUnloading(scene); });
    // All roots are torn down before any is freed, so an onDestroy can still reach objects under
    // other roots. The index loop allows for hooks that add roots and so move the list.
    for (std::size_t i = 0; i < scene.m_roots.size(); ++i) {
        teardown(*scene.m_roots[i]);
    }
    scene.m_loaded = false;
    // Later roots may point at earlier ones; free them last to first.
    while (!scene.m_roots.empty()) {
        scene.m_roots.pop_back();
    }
    markOrderDirty();
}

void Engine::enterScene(Scene& scene) {
    scene.m_loaded = true;
    for (auto& root : scene.m_roots) {
        // Every root is refreshed before any wakes, so the first awake can already find objects in
        // later roots; the find functions skip inactive ones.
        root->refreshActiveInHierarchy(true);
    }
    markOrderDirty();
    // A root's awake may move it into the surviving scene (singletons), which shifts the roots after it;
    // walking a copy of the list wakes every root once.
    std::vector<Ref<GameObject>> roots;
    for (const auto& root : scene.m_roots) {
        roots.emplace_back(root.get());
    }
    for (const Ref<GameObject>& root : roots) {
        if (GameObject* object = root.get()) {
            activate(*object);
        }
    }
    // Systems first, then the signal's listeners. Both come after the awake and onEnable calls
    // made above, but before the new components' start, which waits for a frame.
    forEachSystem([&](EngineSystem& system) { system.sceneLoaded(scene); });
    sceneLoaded.emit(scene);
}

}  // namespace engine
