// Boxes, spheres and capsules become Bullet's own primitives; a mesh becomes a compound of its boxes
// and one triangle mesh, so a ray or a contact names the part it met.

#include "engine/physics/built_shape.h"

#include <algorithm>

#include "engine/physics/physics_internal.h"

namespace engine::physics::detail {

namespace {

// Bullet's default margin; thin boxes get a smaller one so the margin does not swallow them.
constexpr float kBoxMargin = 0.04f;
constexpr float kMinimumExtent = 1e-4f;

std::unique_ptr<btBoxShape> buildBox(glm::vec3 size) {
    glm::vec3 half = glm::max(size * 0.5f, glm::vec3(kMinimumExtent));
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    shape->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
    return shape;
}

}  // namespace

BuiltShape BuiltShape::build(const ColliderShape& s) {
    BuiltShape out;
    switch (s.kind) {
        case ShapeKind::Box:
            out.shape = buildBox(s.size);
            break;
        case ShapeKind::Sphere:
            out.shape = std::make_unique<btSphereShape>(std::max(s.radius, kMinimumExtent));
            break;
        case ShapeKind::Capsule: {
            float radius = std::max(s.radius, kMinimumExtent);
            float cylinder = std::max(0.0f, s.height - 2.0f * radius);
            if (s.direction == 0) {
                out.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            } else if (s.direction == 2) {
                out.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            } else {
                out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            }
            break;
        }
        case ShapeKind::Mesh: {
            if (s.boxes.empty() && s.triangles.empty()) {
                break;
            }
            auto compound = std::make_unique<btCompoundShape>();
            for (const MeshBox& b : s.boxes) {
                auto part = buildBox(b.size);
                compound->addChildShape(toBt(b.center, b.rotation), part.get());
                out.parts.push_back(std::move(part));
            }
            if (!s.triangles.empty()) {
                out.mesh = std::make_unique<btTriangleMesh>();
                for (const MeshTriangle& t : s.triangles) {
                    out.mesh->addTriangle(toBt(t.a), toBt(t.b), toBt(t.c));
                }
                auto part = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
                compound->addChildShape(btTransform::getIdentity(), part.get());
                out.parts.push_back(std::move(part));
            }
            out.shape = std::move(compound);
            break;
        }
    }
    return out;
}

}  // namespace engine::physics::detail
