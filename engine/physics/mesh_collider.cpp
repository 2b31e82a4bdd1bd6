#include "engine/physics/mesh_collider.h"

namespace engine::physics {

void MeshCollider::setBoxes(std::vector<MeshBox> boxes) {
    m_boxes = std::move(boxes);
    shapeChanged();
}

void MeshCollider::setTriangles(std::vector<MeshTriangle> triangles) {
    m_triangles = std::move(triangles);
    shapeChanged();
}

void MeshCollider::addBox(const MeshBox& box) {
    m_boxes.push_back(box);
    shapeChanged();
}

void MeshCollider::addTriangle(const MeshTriangle& triangle) {
    m_triangles.push_back(triangle);
    shapeChanged();
}

void MeshCollider::describe(glm::vec3 scale, ColliderShape& out) const {
    out.kind = ShapeKind::Mesh;
    out.center = center() * scale;
    out.boxes.clear();
    out.triangles.clear();
    out.boxes.reserve(m_boxes.size());
    for (const MeshBox& box : m_boxes) {
        // A box turned inside an unevenly scaled object would shear; its edges take the object's axis
        // scales, which is exact for boxes aligned with the object.
        out.boxes.push_back({box.center * scale, glm::abs(box.size) * scale, box.rotation});
    }
    out.triangles.reserve(m_triangles.size());
    for (const MeshTriangle& t : m_triangles) {
        out.triangles.push_back({t.a * scale, t.b * scale, t.c * scale});
    }
}

}  // namespace engine::physics
