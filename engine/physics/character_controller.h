#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/physics/collider.h"

namespace engine::physics {

/// Which sides of the capsule touched something during the last move.
namespace CollisionFlags {
constexpr std::uint32_t None = 0;
constexpr std::uint32_t Sides = 1u << 0;
constexpr std::uint32_t Above = 1u << 1;
constexpr std::uint32_t Below = 1u << 2;
}  // namespace CollisionFlags

/// An upright capsule moved by game code rather than by forces: move() slides it along walls, lets it
/// walk up slopes no steeper than `slopeLimit` and onto steps no higher than `stepOffset`, and stops it
/// on floors. It is also a collider that queries and triggers see. It never joins a rigid body.
class CharacterController : public Collider {
public:
    CharacterController() = default;
    ENGINE_CLONEABLE(CharacterController)

    ShapeKind kind() const override { return ShapeKind::Capsule; }

    /// Moves by `motion` (world units) as far as the world allows; returns the CollisionFlags touched.
    std::uint32_t move(glm::vec3 motion);
    /// Whether the last move ended standing on walkable ground.
    bool isGrounded() const { return m_grounded; }
    /// The distance the last move actually covered, per second of that frame.
    glm::vec3 velocity() const { return m_velocity; }
    std::uint32_t collisionFlags() const { return m_flags; }

    float radius() const { return m_radius; }
    void setRadius(float radius);
    /// End to end, caps included.
    float height() const { return m_height; }
    void setHeight(float height);
    /// Steepest walkable slope in degrees.
    float slopeLimit() const { return m_slopeLimit; }
    void setSlopeLimit(float degrees);
    /// Highest ledge the capsule steps onto while walking.
    float stepOffset() const { return m_stepOffset; }
    void setStepOffset(float offset);
    /// How far below the capsule ground still counts as under its feet.
    float skinWidth() const { return m_skinWidth; }
    void setSkinWidth(float width);
    /// Moves shorter than this are ignored.
    float minMoveDistance() const { return m_minMoveDistance; }
    void setMinMoveDistance(float distance);

protected:
    void describe(glm::vec3 scale, ColliderShape& out) const override;
    bool followsRotation() const override { return false; }
    bool joinsBodies() const override { return false; }

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    float m_slopeLimit = 45.0f;
    float m_stepOffset = 0.3f;
    float m_skinWidth = 0.08f;
    float m_minMoveDistance = 0.001f;
    bool m_grounded = false;
    glm::vec3 m_velocity{0.0f};
    std::uint32_t m_flags = CollisionFlags::None;
};

}  // namespace engine::physics
