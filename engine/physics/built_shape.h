#pragma once

// Turns the volume a collider describes into Bullet's shapes. Bullet stays behind this header: only the
// physics module's own .cpp files include it.

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/collider_shape.h"

namespace engine::physics::detail {

/// A built Bullet volume: the shape and whatever it points into.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::unique_ptr<btTriangleMesh> mesh;
    explicit operator bool() const { return shape != nullptr; }

    /// The Bullet volume of `shape`; empty for a mesh with neither boxes nor triangles.
    static BuiltShape build(const ColliderShape& shape);
};

}  // namespace engine::physics::detail
