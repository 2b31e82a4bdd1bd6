#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/engine.h"
#include "engine/core/layers.h"
#include "engine/physics/raycast_hit.h"

namespace engine::physics {

class Collider;
class Rigidbody;

namespace detail {
struct WorldState;
struct Access;
}  // namespace detail

/// The physics world of an engine (one per engine: `engine.system<PhysicsWorld>()`). It steps the
/// simulation in the fixed step, keeps colliders in line with their transforms, answers ray, sphere and
/// overlap queries, and delivers trigger and collision contacts to ContactListener components.
///
/// Transforms: static and kinematic colliders follow their objects before each step; dynamic bodies
/// write their pose back after it. Queries see objects moved at any time before them: when any transform
/// has changed since the last look, every body, and every collider whose transform changed, is checked
/// against its transform first.
class PhysicsWorld : public EngineSystem {
public:
    /// Queries with no limit reach this far.
    static constexpr float kFar = 100000.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The current engine's world, created on first use.
    static PhysicsWorld& get() { return Engine::current().system<PhysicsWorld>(); }

    glm::vec3 gravity() const;
    void setGravity(glm::vec3 gravity);

    /// The nearest collider along a ray on the layers of `layerMask`.
    std::optional<RaycastHit> raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kFar,
                                      std::uint32_t layerMask = Layers::kAll,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider the ray crosses, in no particular order (callers sort by distance).
    std::vector<RaycastHit> raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kFar,
                                       std::uint32_t layerMask = Layers::kAll,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    /// The nearest collider a sphere of `radius` swept along the ray touches.
    std::optional<RaycastHit> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                         float maxDistance = kFar, std::uint32_t layerMask = Layers::kAll,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider a swept sphere touches, in no particular order. Colliders the sphere overlaps at
    /// the origin are reported at distance 0.
    std::vector<RaycastHit> sphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                          float maxDistance = kFar, std::uint32_t layerMask = Layers::kAll,
                                          QueryTriggers triggers = QueryTriggers::Collide);
    /// Colliders that overlap a sphere, each once.
    std::vector<Collider*> overlapSphere(glm::vec3 center, float radius,
                                         std::uint32_t layerMask = Layers::kAll,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    /// Brings every collider in line with its transform now, whether or not anything moved.
    void syncTransforms();
    /// Number of fixed steps simulated so far.
    long stepCount() const;

    void fixedStep(float dt) override;
    void sceneUnloading(Scene& scene) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend struct detail::Access;

    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void rebuildCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void bodySettingsChanged(Rigidbody& body);
    /// Brings colliders in line with their transforms when any transform changed.
    void prepareQuery();

    std::unique_ptr<detail::WorldState> m_state;
};

}  // namespace engine::physics
