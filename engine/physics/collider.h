#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/physics/bounds.h"
#include "engine/physics/collider_shape.h"

namespace engine::physics {

class PhysicsWorld;
class Rigidbody;

namespace detail {
struct ColliderState;
struct Access;
}  // namespace detail

/// Base of every collider: a volume on a game object that queries and contacts see. It takes its layer
/// and tag from its object and follows the object's position, rotation and scale. Solid colliders on a
/// rigid body's object and its children form that body's shape; without a rigid body a collider is
/// static, but still follows its object when the object is moved.
class Collider : public Component {
public:
    ~Collider() override;

    /// Triggers report overlaps and never push anything.
    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool trigger);
    /// Offset of the volume from the object's origin, in the object's local space.
    glm::vec3 center() const { return m_center; }
    void setCenter(glm::vec3 center);

    virtual ShapeKind kind() const = 0;
    /// The volume in world space, with the object's position, rotation and scale applied.
    ColliderShape shape() const;
    /// World-space box around the volume.
    Bounds bounds() const;
    /// The point of the volume nearest to p; p itself when it lies inside.
    glm::vec3 closestPoint(glm::vec3 p) const;
    /// The rigid body this collider moves with: the nearest enabled one on its object or a parent.
    Rigidbody* attachedRigidbody() const;
    /// The object's layer (engine/core/layers.h).
    int layer() const;
    /// The object's tag.
    const std::string& tag() const;

protected:
    Collider();
    Collider(const Collider& other);

    void onEnable() override;
    void onDisable() override;

    /// Settings that change the volume call this so the world rebuilds it.
    void shapeChanged();
    /// The volume relative to the object's pose (position and rotation), with `scale` (the object's
    /// absolute world scale) applied: `center` is the offset of the volume's origin in the object's
    /// rotated frame, and mesh primitives are relative to that origin.
    virtual void describe(glm::vec3 scale, ColliderShape& out) const = 0;
    /// Whether the volume turns with its object (a character controller stays upright).
    virtual bool followsRotation() const { return true; }
    /// Whether the collider may join a rigid body's shape.
    virtual bool joinsBodies() const { return true; }

private:
    friend class PhysicsWorld;
    friend struct detail::Access;

    std::unique_ptr<detail::ColliderState> m_state;
    bool m_isTrigger = false;
    glm::vec3 m_center{0.0f};
};

}  // namespace engine::physics
