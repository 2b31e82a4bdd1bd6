/*
 * Lends out copies of a prefab and takes them back for reuse. A copy moves between two lists:
 * spawn takes one from the despawned list, or makes one if that is empty, then places, activates
 * and announces it, while despawn announces, deactivates and stores it. Copies can be destroyed
 * elsewhere while listed, so entries are checked for life before they are used or counted.
 */
#include "engine/scene/object_pool.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine::scene {

namespace {

// PoolListener is not a Component, so each component is tested with a dynamic_cast. The list is
// gathered before any listener runs.
void notify(GameObject& object, bool spawned) {
    std::vector<Component*> components = object.getComponentsInChildren<Component>(true);
    for (Component* c : components) {
        if (auto* listener = dynamic_cast<PoolListener*>(c)) {
            if (spawned) {
                listener->onSpawned();
            } else {
                listener->onDespawned();
            }
        }
    }
}

void dropDead(std::vector<Ref<GameObject>>& list) {
    std::erase_if(list, [](const Ref<GameObject>& r) { return !r; });
}

}  // namespace

ObjectPool* ObjectPool::find(const std::string& name) {
    if (!Engine::exists()) {
        return nullptr;
    }
    for (ObjectPool* pool : Engine::current().findObjectsOfType<ObjectPool>()) {
        if (pool->poolName == name) {
            return pool;
        }
    }
    return nullptr;
}

void ObjectPool::start() {
    for (int i = 0; i < preloadAmount; ++i) {
        if (GameObject* copy = makeCopy()) {
            copy->setActive(false);
            m_despawned.emplace_back(copy);
        }
    }
}

GameObject* ObjectPool::makeCopy() {
    GameObject* original = prefab.get();
    if (original == nullptr) {
        Log::error("Pool '" + poolName + "' has no object to copy");
        return nullptr;
    }
    GameObject& copy = Engine::current().instantiate(*original, &transform());
    // The original is often kept switched off in the scene; copies are switched on when handed out.
    copy.setActive(false);
    return &copy;
}

GameObject* ObjectPool::spawn(glm::vec3 position, glm::quat rotation, Transform* parent) {
    // Has to come before the empty check: a dead entry at the back would yield nullptr and make
    // spawn fail although a copy could be made.
    dropDead(m_despawned);
    GameObject* object = nullptr;
    if (!m_despawned.empty()) {
        // The copy returned last is handed out first.
        object = m_despawned.back().get();
        m_despawned.pop_back();
    } else {
        object = makeCopy();
    }
    if (object == nullptr) {
        return nullptr;
    }
    // The parent is set before the pose, so the pose is applied under the final parent, and
    // activation waits until both are done.
    object->transform().setParent(parent, false);
    object->transform().setPosition(position);
    object->transform().setRotation(rotation);
    // Listed before activation and notification, so a listener that despawns the object from
    // onSpawned finds it here.
    m_spawned.emplace_back(object);
    object->setActive(true);
    notify(*object, true);
    return object;
}

bool ObjectPool::despawn(GameObject& object) {
    auto it = std::find_if(m_spawned.begin(), m_spawned.end(),
                           [&](const Ref<GameObject>& r) { return r.get() == &object; });
    if (it == m_spawned.end()) {
        return false;
    }
    // Removed before the listeners run, so a despawn called again from onDespawned returns false
    // instead of recursing.
    m_spawned.erase(it);
    notify(object, false);
    object.setActive(false);
    object.transform().setParent(&transform(), false);
    // Added last, so a spawn made from onDespawned cannot hand out the object while it is still
    // being put away.
    m_despawned.emplace_back(&object);
    return true;
}

void ObjectPool::despawn(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0.0f) {
        despawn(object);
        return;
    }
    startRoutine(despawnLater(Ref<GameObject>(object), delaySeconds));
}

// The Ref is taken by value because the coroutine keeps its own copy of its parameters across the
// wait; a reference could dangle once the caller returns.
Routine ObjectPool::despawnLater(Ref<GameObject> object, float delaySeconds) {
    co_await WaitForSeconds{delaySeconds};
    // The object may have been destroyed during the wait, so it is looked up again.
    if (GameObject* o = object.get()) {
        despawn(*o);
    }
}

bool ObjectPool::isSpawned(const GameObject& object) const {
    return std::any_of(m_spawned.begin(), m_spawned.end(),
                       [&](const Ref<GameObject>& r) { return r.get() == &object; });
}

// Counts live entries instead of using the list's size: with three copies out and one destroyed
// elsewhere, the result is 2.
int ObjectPool::spawnedCount() const {
    return static_cast<int>(
        std::count_if(m_spawned.begin(), m_spawned.end(), [](const auto& r) { return r.alive(); }));
}

int ObjectPool::despawnedCount() const {
    return static_cast<int>(
        std::count_if(m_despawned.begin(), m_despawned.end(), [](const auto& r) { return r.alive(); }));
}

}  // namespace engine::scene
