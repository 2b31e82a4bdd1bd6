#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace engine::physics {

class Collider;
class Rigidbody;

/// One point where two colliders touch.
struct ContactPoint {
    glm::vec3 point{0.0f};
    /// Points away from the other collider, towards this side.
    glm::vec3 normal{0.0f};
    /// Negative while the two overlap.
    float separation = 0.0f;
};

/// A solid contact as one side sees it: `collider` is the other side's collider.
struct Collision {
    /// The other side's collider.
    Ref<Collider> collider;
    /// The other side's rigid body, if any.
    Ref<Rigidbody> rigidbody;
    /// This side's collider.
    Ref<Collider> thisCollider;
    /// This side's velocity relative to the other's, taken before the step that brought them together.
    glm::vec3 relativeVelocity{0.0f};
    /// Total impulse the solver applied to this side in the step.
    glm::vec3 impulse{0.0f};
    /// Touching points; empty on exit.
    std::vector<ContactPoint> contacts;

    /// The other collider's object, nullptr once it is gone.
    GameObject* gameObject() const;
    /// The other side's rigid body transform when it has one, else its collider's.
    Transform* transform() const;
};

}  // namespace engine::physics
