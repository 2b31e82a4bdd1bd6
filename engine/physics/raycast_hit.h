#pragma once

#include <glm/glm.hpp>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::physics {

class Collider;
class Rigidbody;

/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// One collider struck by a ray or a sphere cast.
struct RaycastHit {
    /// Where the ray (or the swept sphere) touched the collider, in world space.
    glm::vec3 point{0.0f};
    /// Surface normal at the point, facing the caster.
    glm::vec3 normal{0.0f};
    /// Distance travelled from the query's origin.
    float distance = 0.0f;
    Ref<Collider> collider;
    /// The rigid body the collider belongs to, if any.
    Ref<Rigidbody> rigidbody;

    /// The struck collider's object, nullptr once it is gone.
    GameObject* gameObject() const;
    /// The rigid body's transform when the collider has one, else the collider's own.
    Transform* transform() const;
};

}  // namespace engine::physics
