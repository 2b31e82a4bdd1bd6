#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine::physics {

/// A static collider made of boxes and triangles, in its object's local space (offset by `center`).
/// It never joins a rigid body's shape; moving its object moves it like any static collider.
class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    ENGINE_CLONEABLE(MeshCollider)

    ShapeKind kind() const override { return ShapeKind::Mesh; }
    const std::vector<MeshBox>& boxes() const { return m_boxes; }
    const std::vector<MeshTriangle>& triangles() const { return m_triangles; }
    void setBoxes(std::vector<MeshBox> boxes);
    void setTriangles(std::vector<MeshTriangle> triangles);
    void addBox(const MeshBox& box);
    void addTriangle(const MeshTriangle& triangle);
    /// True when the collider has no primitive (it then takes no part in the world).
    bool empty() const { return m_boxes.empty() && m_triangles.empty(); }

protected:
    void describe(glm::vec3 scale, ColliderShape& out) const override;
    bool joinsBodies() const override { return false; }

private:
    std::vector<MeshBox> m_boxes;
    std::vector<MeshTriangle> m_triangles;
};

}  // namespace engine::physics
