#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/engine.h"

using engine::Engine;
using engine::GameObject;
using engine::Transform;

namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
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
    expectNear(child.transform().position(), {12, 0, 0});
    child.transform().setPosition({10, 4, 0});
    expectNear(child.transform().localPosition(), {0, 2, 0});
}

TEST(Transform, set_parent_keeps_the_world_pose_or_the_local_values) {
    Engine engine;
    GameObject& parent = engine.createObject("p");
    parent.transform().setPosition({5, 0, 0});
    GameObject& a = engine.createObject("a");
    a.transform().setPosition({1, 1, 1});
    a.transform().setParent(&parent.transform(), true);
    expectNear(a.transform().position(), {1, 1, 1});
    GameObject& b = engine.createObject("b");
    b.transform().setPosition({1, 1, 1});
    b.transform().setParent(&parent.transform(), false);
    expectNear(b.transform().position(), {6, 1, 1});
    b.transform().setParent(nullptr);
    expectNear(b.transform().position(), {6, 1, 1});
    EXPECT_EQ(b.transform().parent(), nullptr);
}

TEST(Transform, euler_angles_read_back_what_was_set) {
    struct Case {
        glm::vec3 degrees;
    };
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
    expectNear(o.transform().up(), {0, 1, 0});
    o.transform().lookAt(glm::vec3(3, 4, 0));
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
    c.setActive(false);
    EXPECT_EQ(root.transform().find("b/c"), &c.transform());
    EXPECT_EQ(root.transform().find("a/c"), nullptr);
    EXPECT_EQ(b.transform().siblingIndex(), 1);
    b.transform().setAsFirstSibling();
    EXPECT_EQ(root.transform().child(0).gameObject().name(), "b");
    EXPECT_TRUE(c.transform().isChildOf(root.transform()));
    EXPECT_EQ(&c.transform().root(), &root.transform());
}
