#pragma once

#include "engine/physics/collider.h"

namespace engine::physics {

/// A box collider: `size` full edge lengths around `center`.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    ENGINE_CLONEABLE(BoxCollider)

    ShapeKind kind() const override { return ShapeKind::Box; }
    glm::vec3 size() const { return m_size; }
    void setSize(glm::vec3 size);

protected:
    void describe(glm::vec3 scale, ColliderShape& out) const override;

private:
    glm::vec3 m_size{1.0f};
};

}  // namespace engine::physics
