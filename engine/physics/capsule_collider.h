#pragma once

#include "engine/physics/collider.h"

namespace engine::physics {

/// A capsule collider: `height` from end to end (caps included) along the local axis `direction`
/// (0 = X, 1 = Y, 2 = Z), `radius` around it.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    ENGINE_CLONEABLE(CapsuleCollider)

    ShapeKind kind() const override { return ShapeKind::Capsule; }
    float radius() const { return m_radius; }
    void setRadius(float radius);
    float height() const { return m_height; }
    void setHeight(float height);
    int direction() const { return m_direction; }
    /// Axis 0, 1 or 2; other values are refused.
    void setDirection(int direction);

protected:
    void describe(glm::vec3 scale, ColliderShape& out) const override;

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = 1;
};

}  // namespace engine::physics
