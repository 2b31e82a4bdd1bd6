/*
 * Holds a capsule's sizes as non-negative values and its axis within 0 to 2, and derives the
 * scaled shape from them.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

void CapsuleCollider::setRadius(float radius) {
    m_radius = std::abs(radius);
    shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
    m_height = std::abs(height);
    shapeChanged();
}

void CapsuleCollider::setDirection(int direction) {
    if (direction < 0 || direction > 2) {
        return;
    }
    m_direction = direction;
    shapeChanged();
}

void CapsuleCollider::describe(glm::vec3 scale, ColliderShape& out) const {
    out.kind = ShapeKind::Capsule;
    out.center = center() * scale;
    out.direction = m_direction;
    // The axis scale stretches the length; the larger of the other two sets the radius.
    float along = scale[m_direction];
    // With direction 1 and scale (2, 1, 3), radius 0.5 becomes 1.5, and height 2 is raised to 3 so
    // both caps fit.
    float across = std::max(scale[(m_direction + 1) % 3], scale[(m_direction + 2) % 3]);
    out.radius = m_radius * across;
    out.height = std::max(m_height * along, 2.0f * out.radius);
}

}  // namespace engine::physics
