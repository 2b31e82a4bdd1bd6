#pragma once

// Exact ray tests against the primitive volumes, in the volume's own frame. Bullet's general ray test
// for convex shapes is iterative and, in its default form, misses some grazing hits; these are exact
// and several times quicker.

#include <optional>

#include <glm/glm.hpp>

namespace engine::physics::detail {

/// Where a ray o + t·d (t from 0 to 1) enters a volume, and the outward normal there.
struct PrimitiveHit {
    float t = 0.0f;
    glm::vec3 normal{0.0f};
};

/// A box centred on the origin with half extents `half`. A ray starting inside reports nothing.
std::optional<PrimitiveHit> rayBox(glm::vec3 o, glm::vec3 d, glm::vec3 half);
/// A sphere around the origin. A ray starting inside reports nothing.
std::optional<PrimitiveHit> raySphere(glm::vec3 o, glm::vec3 d, float radius);
/// A capsule around the segment from −halfHeight to +halfHeight on `axis`. A ray starting inside
/// reports nothing.
std::optional<PrimitiveHit> rayCapsule(glm::vec3 o, glm::vec3 d, int axis, float halfHeight, float radius);

}  // namespace engine::physics::detail
