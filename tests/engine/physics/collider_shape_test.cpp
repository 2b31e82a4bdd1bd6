/*
 * Checks the geometry that colliders hand out in world space, without running a frame. One test
 * puts a box, a capsule and a mesh on a scaled, turned child object and compares their world
 * shapes with hand-worked numbers. The other asks colliders for the closest point to a query in
 * world coordinates, from outside and from inside.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"

using engine::Engine;
using engine::GameObject;
using namespace engine::physics;

namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

}  // namespace

TEST(ColliderShape, world_shapes_carry_position_rotation_and_scale) {
    Engine engine;
    GameObject& parent = engine.createObject("parent");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = engine.createObject("child");
    // The local pose is set after parenting, so it is read in the parent's space: local (0, 1, 0)
    // doubled and moved by 10 in x puts the child at world (10, 2, 0).
    child.transform().setParent(&parent.transform(), false);
    child.transform().setLocalPosition({0, 1, 0});
    child.transform().setLocalEulerAngles({0, 90, 0});
    child.transform().setLocalScale({1, 1, 3});

    auto& box = child.addComponent<BoxCollider>();
    box.setSize({1, 2, 1});
    box.setCenter({0, 0, 1});
    ColliderShape b = box.shape();
    EXPECT_EQ(b.kind, ShapeKind::Box);
    // Local z is scaled by 3 then 2 and turned onto world +x.
    expectNear(b.center, {10 + 6, 2, 0}, "box centre");
    // The size stays in the box's own axes, before rotation: 1 * 2, 2 * 2 and 1 * 3 * 2.
    expectNear(b.size, {2, 4, 6}, "box size");
    expectNear(b.rotation * glm::vec3(0, 0, 1), {1, 0, 0}, "box forward");
    Bounds bb = box.bounds();
    // The bounds are along world axes, so the box's length of 6 now counts in x: 16 - 3 = 13 to 16
    // + 3 = 19. Its local x width of 2 becomes the z range from -1 to 1.
    expectNear(bb.min, {13, 0, -1}, "box bounds min");
    expectNear(bb.max, {19, 4, 1}, "box bounds max");

    auto& capsule = child.addComponent<CapsuleCollider>();
    capsule.setDirection(2);
    capsule.setRadius(0.5f);
    capsule.setHeight(2.0f);
    ColliderShape c = capsule.shape();
    EXPECT_NEAR(c.radius, 1.0f, 1e-5f);  // the larger of the cross scales (2, 2)
    EXPECT_NEAR(c.height, 12.0f, 1e-5f);
    expectNear(c.axis(), {1, 0, 0}, "capsule axis");

    auto& mesh = child.addComponent<MeshCollider>();
    mesh.addBox({{0, 0, 1}, {1, 1, 1}, glm::quat(1, 0, 0, 0)});
    mesh.addTriangle({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    ColliderShape m = mesh.shape();
    ASSERT_EQ(m.boxes.size(), 1u);
    ASSERT_EQ(m.triangles.size(), 1u);
    expectNear(m.boxes[0].center, {16, 2, 0}, "mesh box centre");
    expectNear(m.boxes[0].size, {2, 2, 6}, "mesh box size");
    // The corner at local x = 1 is doubled to 2, and the turn that takes +z to +x takes +x to -z,
    // giving z = -2 next to the child's own (10, 2, 0).
    expectNear(m.triangles[0].b, {10, 2, -2}, "mesh triangle corner");
}

TEST(ColliderShape, closest_points_lie_on_the_surface_or_are_the_point_itself_inside) {
    Engine engine;
    GameObject& o = engine.createObject("o");
    o.transform().setPosition({0, 1, 0});
    auto& box = o.addComponent<BoxCollider>();
    box.setSize({2, 2, 2});
    auto& sphere = o.addComponent<SphereCollider>();
    sphere.setRadius(1.0f);
    auto& capsule = o.addComponent<CapsuleCollider>();  // y from 0 to 2, radius 0.5
    auto& mesh = o.addComponent<MeshCollider>();
    mesh.addTriangle({{-1, 0, 5}, {1, 0, 5}, {0, 2, 5}});

    struct Case {
        Collider* collider;
        glm::vec3 query;
        glm::vec3 expected;
        const char* what;
    };
    // The object sits at y = 1, so the box spans y from 0 to 2 and the triangle's top corner,
    // local y = 2, lies at y = 3. Points beyond a face, edge or corner are pulled to the nearest
    // surface point, such as (5, 5, 5) to (1, 2, 1).
    const Case cases[] = {
        {&box, {5, 1, 0}, {1, 1, 0}, "box side"},
        {&box, {5, 5, 5}, {1, 2, 1}, "box corner"},
        {&box, {0.5f, 1.5f, 0}, {0.5f, 1.5f, 0}, "inside the box"},
        {&sphere, {0, 1, 4}, {0, 1, 1}, "sphere"},
        {&sphere, {0, 1.2f, 0}, {0, 1.2f, 0}, "inside the sphere"},
        {&capsule, {3, 1, 0}, {0.5f, 1, 0}, "capsule side"},
        {&capsule, {0, 9, 0}, {0, 2, 0}, "capsule cap"},
        {&mesh, {0, 2, 9}, {0, 2, 5}, "triangle face"},
        {&mesh, {0, 9, 5}, {0, 3, 5}, "triangle corner"},
    };
    for (const Case& c : cases) {
        expectNear(c.collider->closestPoint(c.query), c.expected, c.what);
    }
    Bounds capsuleBounds = capsule.bounds();
    expectNear(capsuleBounds.min, {-0.5f, 0, -0.5f}, "capsule bounds min");
    expectNear(capsuleBounds.max, {0.5f, 2, 0.5f}, "capsule bounds max");
    expectNear(box.bounds().closestPoint({0, 9, 0}), {0, 2, 0}, "bounds closest point");
}
