/*
 * Intersects the segment o + t·d with volumes centred on the origin, so the caller must move the
 * ray into the volume's frame first. The box is tested by clipping the ray against three pairs of
 * faces, the sphere by a quadratic, and the capsule by a flattened quadratic plus two sphere
 * tests. d is not normalised: t is a fraction of d's length, and the check against 1 is what
 * limits the reach.
 */
#include "engine/physics/ray_primitives.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics::detail {

std::optional<PrimitiveHit> rayBox(glm::vec3 o, glm::vec3 d, glm::vec3 half) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    int axis = -1;
    float side = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to these two faces: the ray misses outright or this axis sets no limit, and
        // dividing by d[i] would overflow.
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) {
                return std::nullopt;
            }
            continue;
        }
        float inverse = 1.0f / d[i];
        float near = (-half[i] - o[i]) * inverse;
        float far = (half[i] - o[i]) * inverse;
        // Travelling up an axis the ray comes in through the lower face, whose normal points down it.
        float face = -1.0f;
        if (near > far) {
            std::swap(near, far);
            face = 1.0f;
        }
        // With o = (-3, 0, 0), d = (4, 0, 0) and half 1, x gives near 0.5 and far 1, so the hit is
        // at 0.5 with normal -x.
        if (near > enter) {
            enter = near;
            axis = i;
            side = face;
        }
        leave = std::min(leave, far);
        if (enter > leave) {
            return std::nullopt;
        }
    }
    // axis stays -1 when d is zero; a negative enter means a start inside or a box behind.
    if (axis < 0 || enter < 0.0f || enter > 1.0f) {
        return std::nullopt;
    }
    PrimitiveHit hit;
    hit.t = enter;
    hit.normal[axis] = side;
    return hit;
}

std::optional<PrimitiveHit> raySphere(glm::vec3 o, glm::vec3 d, float radius) {
    float c = glm::dot(o, o) - radius * radius;
    if (c <= 0.0f) {
        return std::nullopt;
    }
    float a = glm::dot(d, d);
    float b = glm::dot(o, d);
    float discriminant = b * b - a * c;
    if (a < 1e-20f || b >= 0.0f || discriminant < 0.0f) {
        return std::nullopt;
    }
    // The smaller root is the entry.
    float t = (-b - std::sqrt(discriminant)) / a;
    if (t < 0.0f || t > 1.0f) {
        return std::nullopt;
    }
    return PrimitiveHit{t, glm::normalize(o + d * t)};
}

std::optional<PrimitiveHit> rayCapsule(glm::vec3 o, glm::vec3 d, int axis, float halfHeight, float radius) {
    glm::vec3 up(0.0f);
    up[axis] = 1.0f;
    float along = std::clamp(o[axis], -halfHeight, halfHeight);
    if (glm::distance(o, up * along) <= radius) {
        return std::nullopt;
    }
    // From outside, the first entry into the capsule is the first entry into one of its parts: the
    // side of the cylinder or one of the end spheres.
    std::optional<PrimitiveHit> best;
    glm::vec3 flatO = o - up * o[axis];
    glm::vec3 flatD = d - up * d[axis];
    float a = glm::dot(flatD, flatD);
    // A ray along the axis can enter only through an end sphere.
    if (a > 1e-20f) {
        float b = glm::dot(flatO, flatD);
        float c = glm::dot(flatO, flatO) - radius * radius;
        float discriminant = b * b - a * c;
        if (discriminant >= 0.0f) {
            float t = (-b - std::sqrt(discriminant)) / a;
            float y = o[axis] + d[axis] * t;
            if (t >= 0.0f && t <= 1.0f && std::abs(y) <= halfHeight) {
                best = PrimitiveHit{t, glm::normalize(flatO + flatD * t)};
            }
        }
    }
    for (float end : {-halfHeight, halfHeight}) {
        // Shifting the origin puts this end at zero, as raySphere expects.
        std::optional<PrimitiveHit> cap = raySphere(o - up * end, d, radius);
        if (cap && (!best || cap->t < best->t)) {
            best = cap;
        }
    }
    return best;
}

}  // namespace engine::physics::detail
