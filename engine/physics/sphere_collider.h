#pragma once

#include "engine/physics/collider.h"

namespace engine::physics {

/// A sphere collider around `center`. Under uneven scale the largest axis sets the radius.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    ENGINE_CLONEABLE(SphereCollider)

    ShapeKind kind() const override { return ShapeKind::Sphere; }
    float radius() const { return m_radius; }
    void setRadius(float radius);

protected:
    void describe(glm::vec3 scale, ColliderShape& out) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace engine::physics
