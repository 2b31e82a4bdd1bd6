#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine::scene {

/// Implemented by components that want to know when a pool hands their object out or takes it back.
class PoolListener {
public:
    virtual ~PoolListener() = default;
    /// The object was handed out and is active again.
    virtual void onSpawned() {}
    /// The object is being taken back; it is still active while this runs.
    virtual void onDespawned() {}
};

/// A named pool of copies of one object. Copies taken back are kept inactive under the pool's object
/// and handed out again before any new copy is made.
class ObjectPool : public Component {
public:
    /// Name the pool is found by.
    std::string poolName;
    /// The object copied; usually kept inactive in the scene or made from a template.
    Ref<GameObject> prefab;
    /// Copies made when the pool starts.
    int preloadAmount = 0;

    /// The pool with this name on an active object, or nullptr.
    static ObjectPool* find(const std::string& name);

    /// Hands out a copy at a pose, under `parent` when given (else as a root of the pool's scene).
    GameObject* spawn(glm::vec3 position, glm::quat rotation, Transform* parent = nullptr);
    /// Takes a handed-out copy back at once. Returns false for objects this pool did not hand out.
    bool despawn(GameObject& object);
    /// Takes a copy back after `delaySeconds` of game time (unless it was taken back meanwhile).
    void despawn(GameObject& object, float delaySeconds);
    bool isSpawned(const GameObject& object) const;
    int spawnedCount() const;
    int despawnedCount() const;

protected:
    void start() override;

private:
    GameObject* makeCopy();
    Routine despawnLater(Ref<GameObject> object, float delaySeconds);

    std::vector<Ref<GameObject>> m_spawned;
    std::vector<Ref<GameObject>> m_despawned;
};

}  // namespace engine::scene
