/*
 * Keeps a box's edge lengths non-negative and describes the box with centre and size scaled axis
 * by axis.
 */
#include "engine/physics/box_collider.h"

namespace engine::physics {

void BoxCollider::setSize(glm::vec3 size) {
    m_size = glm::abs(size);
    shapeChanged();
}

void BoxCollider::describe(glm::vec3 scale, ColliderShape& out) const {
    out.kind = ShapeKind::Box;
    out.center = center() * scale;
    out.size = m_size * scale;
}

}  // namespace engine::physics
