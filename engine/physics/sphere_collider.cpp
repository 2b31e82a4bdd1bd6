/*
 * Stores a sphere's radius and describes the sphere at a given scale.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

void SphereCollider::setRadius(float radius) {
    m_radius = std::abs(radius);
    shapeChanged();
}

void SphereCollider::describe(glm::vec3 scale, ColliderShape& out) const {
    out.kind = ShapeKind::Sphere;
    out.center = center() * scale;
    // Scale (1, 3, 2) turns radius 0.5 into 1.5.
    out.radius = m_radius * std::max({scale.x, scale.y, scale.z});
}

}  // namespace engine::physics
