/*
 * Drives physics components through the registry by text name and JSON value, then checks the
 * components themselves to see that the writes arrived. The registry is filled once by
 * registerPhysicsComponents and then takes the component instance with each call. Writes and calls
 * report failure as text, so an empty string means success.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/register_physics_components.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle_controller.h"

using engine::Engine;
using engine::GameObject;
using engine::content::ComponentRegistry;
using nlohmann::json;
using namespace engine::physics;

TEST(PhysicsRegistry, fields_written_by_name_read_back_and_take_effect) {
    ComponentRegistry registry;
    registerPhysicsComponents(registry);
    for (const char* name : {"BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider", "Rigidbody",
                             "CharacterController", "CharacterMotor", "VehicleController", "FollowCamera"}) {
        const engine::content::ComponentType* type = registry.find(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->canCreate()) << name;
    }

    Engine engine;
    GameObject& wall = engine.createObject("wall");
    auto& box = wall.addComponent<BoxCollider>();
    // JSON whole numbers and fractions may be mixed in one vector, and the read below must give
    // back an equal array.
    EXPECT_EQ(registry.setField(box, "size", json::array({4, 4, 0.5})), "");
    EXPECT_EQ(registry.setField(box, "isTrigger", true), "");
    EXPECT_EQ(registry.getField(box, "size").value, json::array({4, 4, 0.5}));
    EXPECT_EQ(registry.getField(box, "isTrigger").value, true);
    EXPECT_NEAR(box.bounds().size().z, 0.5f, 1e-6f);
    // The box is a trigger by now, and the ray must still find it.
    EXPECT_TRUE(PhysicsWorld::get().raycast({0, 0, -5}, {0, 0, 1}).has_value());

    auto& mesh = engine.createObject("mesh").addComponent<MeshCollider>();
    json boxes = json::array({{{"center", {0, 1, 0}}, {"size", {2, 2, 2}}}});
    EXPECT_EQ(registry.setField(mesh, "boxes", boxes), "");
    // The next check reads element 0, so the test has to stop here if the list is empty.
    ASSERT_EQ(mesh.boxes().size(), 1u);
    EXPECT_EQ(registry.getField(mesh, "boxes").value[0]["center"], json::array({0, 1, 0}));
    // Two points are given where a triangle needs three. The error must lead to the bad entry by
    // component, field and index, and quote what was found.
    EXPECT_EQ(registry.setField(mesh, "triangles", json::array({json::array({{0, 0, 0}, {1, 0, 0}})})),
              "MeshCollider.triangles[0]: expected triangle [[x, y, z], [x, y, z], [x, y, z]], found "
              "[[0,0,0],[1,0,0]]");

    auto& body = engine.createObject("car").addComponent<Rigidbody>();
    auto& car = body.gameObject().addComponent<VehicleController>();
    EXPECT_EQ(registry.setField(car, "engineForce", 9000), "");
    // The mass is written to the controller but belongs to the body on the same object as well:
    // both must read 900 afterwards.
    EXPECT_EQ(registry.setField(car, "mass", 900), "");
    EXPECT_FLOAT_EQ(car.settings().engineForce, 9000.0f);
    EXPECT_EQ(registry.getField(car, "mass").value, 900);
    EXPECT_FLOAT_EQ(body.mass(), 900.0f);
    EXPECT_EQ(registry.setField(body, "isKinematic", true), "");
    EXPECT_TRUE(body.isKinematic());
    // Arguments travel as one array in parameter order, with the force mode given by its name.
    EXPECT_EQ(registry.call(body, "addForce", json::array({{1, 0, 0}, "Impulse"})).error, "");
}
