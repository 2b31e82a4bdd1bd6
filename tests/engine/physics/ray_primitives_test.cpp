/*
 * Casts line segments at a box, a sphere and a capsule centred on the origin and compares the
 * results with a table. Each row goes through cast, which picks the function by shape number; the
 * loop then checks hit or miss, and for a hit the position along the segment and the surface
 * normal. The rows settle the edge rules: touching a face or side counts as a hit, and a start
 * inside the shape reports none.
 */
#include <optional>

#include <gtest/gtest.h>

#include "engine/physics/ray_primitives.h"

using engine::physics::detail::PrimitiveHit;
using engine::physics::detail::rayBox;
using engine::physics::detail::rayCapsule;
using engine::physics::detail::raySphere;

namespace {

// t is a fraction of the segment, not a distance. From z -5 along 10 units, the box face at z -1
// is 4 units away, so t is 0.4. For a miss, t and normal are not compared.
struct Case {
    const char* what;
    int shape;  // 0 box (half 1), 1 sphere (radius 1), 2 capsule (y, half height 1, radius 0.5)
    glm::vec3 origin;
    glm::vec3 segment;
    bool hits;
    float t;
    glm::vec3 normal;
};

std::optional<PrimitiveHit> cast(const Case& c) {
    if (c.shape == 0) {
        return rayBox(c.origin, c.segment, glm::vec3(1.0f));
    }
    if (c.shape == 1) {
        return raySphere(c.origin, c.segment, 1.0f);
    }
    return rayCapsule(c.origin, c.segment, 1, 1.0f, 0.5f);
}

}  // namespace

// The cap row starts at y 5 and meets the capsule top at 1 + 0.5 = 1.5, which is 3.5 of 10 units,
// so 0.35.
TEST(RayPrimitives, entries_normals_grazes_and_starts_inside) {
    const Case cases[] = {
        {"box face", 0, {0, 0, -5}, {0, 0, 10}, true, 0.4f, {0, 0, -1}},
        {"box from above, turned ray", 0, {0.5f, 6, 0.5f}, {0, -10, 0}, true, 0.5f, {0, 1, 0}},
        {"box edge grazed", 0, {1, 1, -5}, {0, 0, 10}, true, 0.4f, {0, 0, -1}},
        {"box missed beside", 0, {1.01f, 0, -5}, {0, 0, 10}, false, 0, {}},
        {"box too far away", 0, {0, 0, -5}, {0, 0, 3}, false, 0, {}},
        {"box behind", 0, {0, 0, 5}, {0, 0, 10}, false, 0, {}},
        {"inside the box", 0, {0, 0, 0}, {0, 0, 10}, false, 0, {}},
        {"sphere", 1, {0, 0, -5}, {0, 0, 10}, true, 0.4f, {0, 0, -1}},
        {"sphere grazed", 1, {1, 0, -5}, {0, 0, 10}, true, 0.5f, {1, 0, 0}},
        {"inside the sphere", 1, {0, 0.5f, 0}, {0, 0, 10}, false, 0, {}},
        {"capsule side", 2, {-5, 0.5f, 0}, {10, 0, 0}, true, 0.45f, {-1, 0, 0}},
        {"capsule cap", 2, {0, 5, 0}, {0, -10, 0}, true, 0.35f, {0, 1, 0}},
        {"capsule missed above the cap", 2, {-5, 1.6f, 0}, {10, 0, 0}, false, 0, {}},
        {"inside the capsule", 2, {0, 1.2f, 0}, {10, 0, 0}, false, 0, {}},
    };
    for (const Case& c : cases) {
        std::optional<PrimitiveHit> hit = cast(c);
        // A wrong hit or miss ends the whole test here, so later rows do not run.
        ASSERT_EQ(hit.has_value(), c.hits) << c.what;
        if (hit) {
            EXPECT_NEAR(hit->t, c.t, 1e-5f) << c.what;
            EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-4f) << c.what;
        }
    }
}
