#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::physics {

/// What kind of volume a collider is.
enum class ShapeKind { Box, Sphere, Capsule, Mesh };

/// One box of a mesh collider, in its object's local space (before the object's scale).
struct MeshBox {
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// One triangle of a mesh collider, in its object's local space.
struct MeshTriangle {
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    glm::vec3 c{0.0f};
};

/// A collider's volume in world space, with its object's position, rotation and scale applied.
/// Navigation and debug drawing read colliders through this.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    /// Centre of the volume (box, sphere, capsule); for a mesh, the point its primitives are placed from.
    glm::vec3 center{0.0f};
    /// Orientation of the volume (box axes, capsule axis frame; identity for a character controller).
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Full edge lengths of a box.
    glm::vec3 size{0.0f};
    /// Sphere or capsule radius.
    float radius = 0.0f;
    /// Capsule length from end to end, caps included.
    float height = 0.0f;
    /// Capsule axis in the collider's frame: 0 = X, 1 = Y, 2 = Z.
    int direction = 1;
    /// Mesh boxes in world space (centre, full size, rotation).
    std::vector<MeshBox> boxes;
    /// Mesh triangles in world space.
    std::vector<MeshTriangle> triangles;

    /// The capsule's axis as a world direction.
    glm::vec3 axis() const {
        glm::vec3 local(0.0f);
        local[direction < 0 || direction > 2 ? 1 : direction] = 1.0f;
        return rotation * local;
    }
};

}  // namespace engine::physics
