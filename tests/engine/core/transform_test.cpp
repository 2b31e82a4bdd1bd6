/*
 * Checks the transform hierarchy: how local values combine into world poses, how reparenting
 * treats them, and how changes are tracked down the tree. World matrices are compared with a plain
 * recursive calculation, so a stale remembered value shows up as a mismatch. The remaining tests
 * cover angle conversion, aiming and lookup among children. Angles are in degrees, forward is +Z
 * and up is +Y for an unturned object.
 */
#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"

using engine::Engine;
using engine::GameObject;
using engine::Transform;

namespace {

// Compares each axis within 0.0001, because rotations leave small rounding errors that an exact
// comparison would reject.
void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// The world matrix worked out from the local values, without anything remembered.
glm::mat4 freshWorld(const Transform& t) {
    // Matrix products act from right to left, so a point is scaled first, then turned, then moved.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1.0f), t.localScale());
    // Climbs to the root and puts each ancestor's matrix on the left, so the nearest parent acts
    // on a point before the farther ones.
    return t.parent() != nullptr ? freshWorld(*t.parent()) * local : local;
}

}  // namespace

TEST(Transform, world_pose_composes_parent_position_rotation_and_scale) {
    Engine engine;
    GameObject& parent = engine.createObject("p");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setEulerAngles({0, 90, 0});
    parent.transform().setLocalScale({2, 2, 2});
    GameObject& child = engine.createObject("c");
    child.transform().setParent(&parent.transform(), false);
    child.transform().setLocalPosition({0, 0, 1});
    // Turning 90 degrees about up sends forward to the right.
    expectNear(parent.transform().forward(), {1, 0, 0});
    // The local offset (0,0,1) is doubled to (0,0,2), turned to (2,0,0) and moved by the parent's
    // (10,0,0), which gives (12,0,0).
    expectNear(child.transform().position(), {12, 0, 0});
    child.transform().setPosition({10, 4, 0});
    // Setting a world position works backwards through the parent: the offset (0,4,0) is
    // unaffected by a turn about up and is halved by the scale of 2.
    expectNear(child.transform().localPosition(), {0, 2, 0});
}

TEST(Transform, set_parent_keeps_the_world_pose_or_the_local_values) {
    Engine engine;
    GameObject& parent = engine.createObject("p");
    parent.transform().setPosition({5, 0, 0});
    GameObject& a = engine.createObject("a");
    a.transform().setPosition({1, 1, 1});
    // With true the world position stays at (1,1,1), so the local one has to become (-4,1,1).
    a.transform().setParent(&parent.transform(), true);
    expectNear(a.transform().position(), {1, 1, 1});
    GameObject& b = engine.createObject("b");
    b.transform().setPosition({1, 1, 1});
    b.transform().setParent(&parent.transform(), false);
    // With false the local (1,1,1) is kept and the parent's (5,0,0) is added to it.
    expectNear(b.transform().position(), {6, 1, 1});
    // Leaving out the flag keeps the world pose, so detaching does not make the object jump.
    b.transform().setParent(nullptr);
    expectNear(b.transform().position(), {6, 1, 1});
    EXPECT_EQ(b.transform().parent(), nullptr);
}

// Caches of world poses (the physics world's colliders) ask whether anything above an object moved.
TEST(Transform, a_change_shows_in_the_object_and_everything_below_it_only) {
    Engine engine;
    GameObject& root = engine.createObject("root");
    GameObject& child = engine.createObject("child");
    GameObject& grandchild = engine.createObject("grandchild");
    GameObject& other = engine.createObject("other");
    child.transform().setParent(&root.transform());
    grandchild.transform().setParent(&child.transform());

    // One change and the objects that must report it. A change is expected to reach the object
    // itself and its descendants, never its ancestors or siblings.
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool root, child, grandchild, other;
    };
    // The order matters, because each case starts from the tree the previous one left. Grandchild
    // goes under other, then other under root, and so the last move of root reaches all four
    // objects, where the first one missed other.
    const std::vector<Case> cases = {
        {"nothing", [] {}, false, false, false, false},
        {"root moved",
         [&] {
             root.transform().setPosition({1, 0, 0});
         },
         true, true, true, false},
        {"child turned",
         [&] {
             child.transform().rotate({0, 30, 0});
         },
         false, true, true, false},
        {"grandchild scaled",
         [&] {
             grandchild.transform().setLocalScale({2, 2, 2});
         },
         false, false, true, false},
        {"other moved",
         [&] {
             other.transform().setLocalPosition({0, 1, 0});
         },
         false, false, false, true},
        {"grandchild moved under other", [&] { grandchild.transform().setParent(&other.transform()); }, false,
         false, true, false},
        {"other under root, local values kept",
         [&] { other.transform().setParent(&root.transform(), false); }, false, false, true, true},
        {"root moved again",
         [&] {
             root.transform().setPosition({0, 0, 3});
         },
         true, true, true, true},
    };
    const std::vector<GameObject*> all = {&root, &child, &grandchild, &other};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        for (GameObject* o : all) {
            // Reading each matrix first gives the transforms a chance to remember it, so the check
            // after the change can catch a value that was not renewed.
            o->transform().localToWorldMatrix();
        }
        // The counter is shared by all transforms, so one reading serves as the mark for the whole
        // tree.
        const std::uint64_t before = Transform::changeCount();
        c.apply();
        EXPECT_EQ(root.transform().changedSince(before), c.root);
        EXPECT_EQ(child.transform().changedSince(before), c.child);
        EXPECT_EQ(grandchild.transform().changedSince(before), c.grandchild);
        EXPECT_EQ(other.transform().changedSince(before), c.other);
        // What was worked out before the change is not handed out after it.
        for (GameObject* o : all) {
            // This comparison is exact. Multiplying in another order here or in the engine could
            // differ in the last bits and fail the test.
            EXPECT_EQ(o->transform().localToWorldMatrix(), freshWorld(o->transform())) << o->name();
        }
    }
    const std::uint64_t before = Transform::changeCount();
    // A new object counts as changed, so a cache filled before it existed will not overlook it.
    EXPECT_TRUE(engine.createObject("new").transform().changedSince(before));
}

TEST(Transform, euler_angles_read_back_what_was_set) {
    struct Case {
        glm::vec3 degrees;
    };
    // The case with 350 must read back as 350, not as the equal angle -10.
    for (Case c : {Case{{0, 0, 0}}, Case{{30, 45, 10}}, Case{{350, 270, 5}}, Case{{10, 180, 0}}}) {
        glm::vec3 back = Transform::toEuler(Transform::fromEuler(c.degrees));
        expectNear(back, c.degrees);
    }
    // Pitching up by a positive X turns forward downwards.
    expectNear(Transform::fromEuler({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
}

TEST(Transform, look_at_points_forward_at_the_target) {
    Engine engine;
    GameObject& o = engine.createObject("o");
    o.transform().setPosition({0, 0, 0});
    o.transform().lookAt(glm::vec3(0, 0, -10));
    expectNear(o.transform().forward(), {0, 0, -1});
    // Turning half way round could also leave the object upside down while facing the target, so
    // up is checked as well.
    expectNear(o.transform().up(), {0, 1, 0});
    o.transform().lookAt(glm::vec3(3, 4, 0));
    // The target (3,4,0) is 5 away, so the unit direction is (3/5, 4/5, 0).
    expectNear(o.transform().forward(), {0.6f, 0.8f, 0});
}

TEST(Transform, find_by_child_path_and_sibling_order) {
    Engine engine;
    GameObject& root = engine.createObject("root");
    GameObject& a = engine.createObject("a");
    GameObject& b = engine.createObject("b");
    GameObject& c = engine.createObject("c");
    a.transform().setParent(&root.transform());
    b.transform().setParent(&root.transform());
    c.transform().setParent(&b.transform());
    // The child is switched off to show that a path search from a transform still finds inactive
    // objects, unlike the engine-wide find by name.
    c.setActive(false);
    EXPECT_EQ(root.transform().find("b/c"), &c.transform());
    EXPECT_EQ(root.transform().find("a/c"), nullptr);
    // Indices start at 0 and follow the order of attachment: a is 0 and b is 1.
    EXPECT_EQ(b.transform().siblingIndex(), 1);
    b.transform().setAsFirstSibling();
    EXPECT_EQ(root.transform().child(0).gameObject().name(), "b");
    // Holds for any depth, not just direct children: c sits under b, which sits under root.
    EXPECT_TRUE(c.transform().isChildOf(root.transform()));
    EXPECT_EQ(&c.transform().root(), &root.transform());
}
