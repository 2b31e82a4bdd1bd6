/*
 * Sends rays, swept spheres and an overlap test through small scenes and checks which colliders
 * they report and at what distance. Each test creates an Engine first and then asks
 * PhysicsWorld::get() for the world to query. Most queries run before a single frame has been
 * stepped, so they also prove that a query takes in changes to the objects by itself. nameOf and
 * namesOf turn hits into object names, which the expectations compare.
 */
#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

using engine::Engine;
using engine::GameObject;
using engine::Layers;
using namespace engine::physics;

namespace {

GameObject& box(Engine& engine, const std::string& name, glm::vec3 position, glm::vec3 size) {
    GameObject& o = engine.createObject(name);
    o.transform().setPosition(position);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
}

std::string nameOf(const std::optional<RaycastHit>& hit) {
    return hit ? hit->gameObject()->name() : std::string("nothing");
}

// The set drops duplicates and the order of the hits: a collider reported twice would go unnoticed
// here, so a caller that cares must also check the number of hits. The names come out sorted, so
// ElementsAre can be used on them.
std::set<std::string> namesOf(const std::vector<RaycastHit>& hits) {
    std::set<std::string> out;
    for (const RaycastHit& h : hits) {
        out.insert(h.gameObject()->name());
    }
    return out;
}

}  // namespace

// Two thin walls a bullet can cross in one step: a long segment must still report the nearer one.
TEST(PhysicsQueries, a_ray_reports_the_nearer_of_two_thin_walls) {
    Engine engine;
    box(engine, "near", {0, 0, 10}, {4, 4, 0.02f});
    box(engine, "far", {0, 0, 10.5f}, {4, 4, 0.02f});
    PhysicsWorld& world = PhysicsWorld::get();

    struct Case {
        glm::vec3 origin;
        glm::vec3 direction;
        float maxDistance;
        const char* expected;
        float distance;
    };
    // The walls' faces are 0.01 from their centres: 10 - 0.01 = 9.99 from the front, 20 - 10.51 =
    // 9.49 from behind, and 10.49 - 10.2 = 0.29 from the gap between them. The last ray, at y = 3,
    // clears walls that end at y = 2.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, 100.0f, "near", 9.99f},
        {{0.5f, -1, -50}, {0, 0, 1}, 100.0f, "near", 59.99f},  // a fast bullet's whole step
        {{0, 0, 0}, {0, 0, 5}, 100.0f, "near", 9.99f},         // direction need not be unit length
        {{0, 0, 20}, {0, 0, -1}, 100.0f, "far", 9.49f},
        {{0, 0, 10.2f}, {0, 0, 1}, 100.0f, "far", 0.29f},
        {{0, 0, 0}, {0, 0, 1}, 5.0f, "nothing", 0.0f},
        {{0, 3, 0}, {0, 0, 1}, 100.0f, "nothing", 0.0f},  // passes above
    };
    for (const Case& c : cases) {
        std::optional<RaycastHit> hit = world.raycast(c.origin, c.direction, c.maxDistance);
        SCOPED_TRACE(std::string("expected ") + c.expected);
        EXPECT_EQ(nameOf(hit), c.expected);
        if (hit) {
            EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
            // The distance is in world units whatever the length of direction, so the end point
            // must be built from the unit vector; with (0, 0, 5) the raw product would land at z =
            // 49.95.
            glm::vec3 dir = glm::normalize(c.direction);
            EXPECT_NEAR(glm::distance(hit->point, c.origin + dir * c.distance), 0.0f, 1e-3f);
            EXPECT_NEAR(glm::dot(hit->normal, -dir), 1.0f, 1e-3f);
            EXPECT_EQ(hit->transform(), &hit->gameObject()->transform());
        }
    }
}

TEST(PhysicsQueries, ray_all_reports_every_collider_it_crosses_once) {
    Engine engine;
    box(engine, "box", {0, 0, 5}, {1, 1, 1});
    GameObject& ball = engine.createObject("ball");
    ball.transform().setPosition({0, 0, 10});
    ball.addComponent<SphereCollider>().setRadius(1.0f);
    GameObject& pillar = engine.createObject("pillar");
    pillar.transform().setPosition({0, 0, 15});
    pillar.addComponent<CapsuleCollider>();
    GameObject& wall = engine.createObject("mesh");
    wall.transform().setPosition({0, 0, 20});
    auto& mesh = wall.addComponent<MeshCollider>();
    mesh.addBox({{0, 0, 0}, {2, 2, 0.5f}, glm::quat(1, 0, 0, 0)});
    // A second part of the same mesh, at z = 22 and also crossed by the ray. The mesh must still
    // count as one hit, at its nearer part, 20 - 0.25 = 19.75.
    mesh.addTriangle({{-2, -2, 2}, {2, -2, 2}, {0, 3, 2}});
    box(engine, "aside", {5, 0, 10}, {1, 1, 1});
    box(engine, "beyond", {0, 0, 40}, {1, 1, 1});

    std::vector<RaycastHit> hits = PhysicsWorld::get().raycastAll({0, 0, 0}, {0, 0, 1}, 30.0f);
    EXPECT_THAT(namesOf(hits), testing::UnorderedElementsAre("box", "ball", "pillar", "mesh"));
    EXPECT_EQ(hits.size(), 4u);
    for (const RaycastHit& h : hits) {
        std::string name = h.gameObject()->name();
        // The centre's z less the depth towards the ray: 5 - 0.5, 10 - 1, 15 - 0.5 for the
        // capsule's side, and 20 - 0.25.
        float expected = name == "box" ? 4.5f : name == "ball" ? 9.0f : name == "pillar" ? 14.5f : 19.75f;
        EXPECT_NEAR(h.distance, expected, 1e-3f) << name;
    }
}

TEST(PhysicsQueries, layer_masks_choose_what_a_query_sees_and_tags_come_from_the_object) {
    Layers::define(20, "PhysicsTestWalls");
    Layers::define(21, "PhysicsTestBodies");
    Engine engine;
    GameObject& wall = box(engine, "wall", {0, 0, 5}, {4, 4, 0.5f});
    wall.setLayer(Layers::nameToLayer("PhysicsTestWalls"));
    wall.setTag("Wall");
    GameObject& body = box(engine, "body", {0, 0, 8}, {1, 1, 1});
    body.setLayer(Layers::nameToLayer("PhysicsTestBodies"));
    PhysicsWorld& world = PhysicsWorld::get();

    struct Case {
        std::uint32_t mask;
        const char* expected;
    };
    // The wall stands in front of the body, so the body is reported only when the mask leaves the
    // wall out. Neither object is on Default, and a mask of 0 sees nothing.
    const Case cases[] = {
        {Layers::kAll, "wall"},
        {Layers::getMask({"PhysicsTestWalls"}), "wall"},
        {Layers::getMask({"PhysicsTestBodies"}), "body"},
        {Layers::getMask({"PhysicsTestWalls", "PhysicsTestBodies"}), "wall"},
        {Layers::kAll & ~Layers::getMask({"PhysicsTestWalls"}), "body"},
        {Layers::getMask({"Default"}), "nothing"},
        {0u, "nothing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameOf(world.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, c.mask)), c.expected) << c.mask;
    }
    std::optional<RaycastHit> hit = world.raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->tag(), "Wall");
    EXPECT_EQ(hit->collider->layer(), 20);

    // A layer changed at run time counts at once.
    wall.setLayer(Layers::nameToLayer("PhysicsTestBodies"));
    EXPECT_EQ(nameOf(world.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, Layers::getMask({"PhysicsTestWalls"}))),
              "nothing");
    EXPECT_EQ(world.raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, Layers::getMask({"PhysicsTestBodies"})).size(),
              2u);
}

TEST(PhysicsQueries, triggers_are_struck_unless_the_query_ignores_them) {
    Engine engine;
    GameObject& part = box(engine, "part", {0, 0, 5}, {1, 1, 1});
    part.getComponent<BoxCollider>()->setIsTrigger(true);
    box(engine, "wall", {0, 0, 9}, {4, 4, 1});
    PhysicsWorld& world = PhysicsWorld::get();

    EXPECT_EQ(nameOf(world.raycast({0, 0, 0}, {0, 0, 1})), "part");
    // Distance and mask are spelled out only because the trigger choice comes after them.
    EXPECT_EQ(
        nameOf(world.raycast({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kFar, Layers::kAll, QueryTriggers::Ignore)),
        "wall");
    EXPECT_THAT(namesOf(world.raycastAll({0, 0, 0}, {0, 0, 1})), testing::ElementsAre("part", "wall"));
    EXPECT_THAT(
        namesOf(world.sphereCastAll({0, 0, 0}, 0.2f, {0, 0, 1}, 20.0f, Layers::kAll, QueryTriggers::Ignore)),
        testing::ElementsAre("wall"));
}

// Objects moved by game code between steps (or with no frame run at all) are seen by the next query.
TEST(PhysicsQueries, queries_see_colliders_where_their_objects_are_now) {
    Engine engine;
    GameObject& holder = engine.createObject("holder");
    GameObject& wall = box(engine, "wall", {0, 0, 10}, {4, 4, 0.5f});
    wall.transform().setParent(&holder.transform());
    PhysicsWorld& world = PhysicsWorld::get();
    ASSERT_NEAR(world.raycast({0, 0, 0}, {0, 0, 1})->distance, 9.75f, 1e-3f);

    wall.transform().setPosition({0, 0, 20});
    EXPECT_NEAR(world.raycast({0, 0, 0}, {0, 0, 1})->distance, 19.75f, 1e-3f);

    holder.transform().setPosition({0, 0, -5});
    EXPECT_NEAR(world.raycast({0, 0, 0}, {0, 0, 1})->distance, 14.75f, 1e-3f);

    holder.transform().setLocalScale({1, 1, 4});  // the wall's thickness and offset grow with it
    // Scaled by 4, the offset becomes 80 and the thickness 2: the centre is at -5 + 80 = 75, the
    // near face at 74, and a ray from z = -5 travels 79.
    EXPECT_NEAR(world.raycast({0, 0, -5}, {0, 0, 1})->distance, 79.0f, 1e-3f);

    holder.transform().setLocalScale({1, 1, 1});
    // The turn is about the holder's own place at z = -5, so the ray along x has to start there;
    // the old path along z is now empty.
    holder.transform().setEulerAngles({0, 90, 0});  // the wall now stands at x = 20
    EXPECT_FALSE(world.raycast({0, 0, 0}, {0, 0, 1}));
    EXPECT_NEAR(world.raycast({0, 0, -5}, {1, 0, 0})->distance, 19.75f, 1e-3f);

    // Two levels up, and a new parent: the wall follows what it hangs from.
    GameObject& base = engine.createObject("base");
    holder.transform().setParent(&base.transform());
    // Carries the wall from z = -5 to z = 0, which is why the next ray starts at the origin.
    base.transform().setPosition({0, 0, 5});
    EXPECT_NEAR(world.raycast({0, 0, 0}, {1, 0, 0})->distance, 19.75f, 1e-3f);
    GameObject& crane = engine.createObject("crane");
    wall.transform().setParent(&crane.transform());  // keeps its place
    crane.transform().setPosition({0, 30, 0});
    // The wall has gone up to y = 30 with its new parent, so its old place must be empty.
    EXPECT_FALSE(world.raycast({0, 0, 0}, {1, 0, 0}));
    EXPECT_NEAR(world.raycast({0, 30, 0}, {1, 0, 0})->distance, 19.75f, 1e-3f);
    // Undoes the moves in an order that matters: the crane comes down first, so the wall is at
    // (20, 0, 0) when the holder takes it back, and the base then carries it to z = -5.
    crane.transform().setPosition({0, 0, 0});
    wall.transform().setParent(&holder.transform());
    base.transform().setPosition({0, 0, 0});

    engine::FixedStepRunner host(engine, 0.02f);
    // Stepping must not disturb what the queries see: the distance is the same after three frames.
    host.runFrames(3);
    EXPECT_NEAR(world.raycast({0, 0, -5}, {1, 0, 0})->distance, 19.75f, 1e-3f);
    wall.getComponent<BoxCollider>()->setEnabled(false);
    EXPECT_FALSE(world.raycast({0, 0, -5}, {1, 0, 0}));
    wall.getComponent<BoxCollider>()->setEnabled(true);
    wall.getComponent<BoxCollider>()->setSize({4, 4, 2});
    EXPECT_NEAR(world.raycast({0, 0, -5}, {1, 0, 0})->distance, 19.0f, 1e-3f);
}

TEST(PhysicsQueries, a_swept_sphere_touches_what_passes_within_its_radius) {
    Engine engine;
    box(engine, "grazed", {0.9f, 0, 5}, {1, 1, 1});  // its near face is 0.4 from the path
    box(engine, "missed", {1.2f, 0, 8}, {1, 1, 1});  // 0.7 from the path
    box(engine, "ahead", {0, 0, 12}, {1, 1, 1});
    PhysicsWorld& world = PhysicsWorld::get();

    std::vector<RaycastHit> hits = world.sphereCastAll({0, 0, 0}, 0.5f, {0, 0, 1}, 20.0f);
    EXPECT_THAT(namesOf(hits), testing::UnorderedElementsAre("grazed", "ahead"));
    for (const RaycastHit& h : hits) {
        if (h.gameObject()->name() == "ahead") {
            // The distance is how far the sphere's centre travels, not where it touches: it stops
            // 0.5 short of the face at 11.5.
            EXPECT_NEAR(h.distance, 11.0f, 0.02f);
            EXPECT_NEAR(h.point.z, 11.5f, 0.02f);
        }
    }
    std::optional<RaycastHit> first = world.sphereCast({0, 0, 0}, 0.5f, {0, 0, 1}, 20.0f);
    EXPECT_EQ(nameOf(first), "grazed");
    // With a radius of 0.1 the sphere passes the grazed box, 0.4 away, without touching it.
    EXPECT_THAT(namesOf(world.sphereCastAll({0, 0, 0}, 0.1f, {0, 0, 1}, 20.0f)),
                testing::ElementsAre("ahead"));
}

TEST(PhysicsQueries, overlap_sphere_lists_each_overlapping_collider_once) {
    Engine engine;
    box(engine, "inside", {0, 0, 0}, {1, 1, 1});
    box(engine, "touching", {1.2f, 0, 0}, {1, 1, 1});
    box(engine, "away", {3, 0, 0}, {1, 1, 1});
    GameObject& body = engine.createObject("body");
    // The sphere added below comes to within 1.2 - 0.5 = 0.7 of the query's centre and the box to
    // within 0.95, both inside the radius of 1.
    body.transform().setPosition({0, 0, 1.2f});
    body.addComponent<Rigidbody>().setIsKinematic(true);
    body.addComponent<SphereCollider>().setRadius(0.5f);
    body.addComponent<BoxCollider>().setSize({0.5f, 0.5f, 0.5f});

    std::vector<Collider*> found = PhysicsWorld::get().overlapSphere({0, 0, 0}, 1.0f);
    std::set<std::string> names;
    for (Collider* c : found) {
        names.insert(c->gameObject().name());
    }
    // The unit counted is the collider, not the object: the body has two, so four results bear
    // only three names.
    EXPECT_EQ(found.size(), 4u);
    EXPECT_THAT(names, testing::ElementsAre("body", "inside", "touching"));
}
