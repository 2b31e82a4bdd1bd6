/*
 * Covers movement along waypoints, the colours of a highlight, and access to component fields by
 * name. The path test steps the engine and follows a mover from start through pause to the end.
 * The highlight test needs no frames because the colour is asked for at a given time, and the
 * registry test works directly on components after the scene and navigation types have been
 * registered.
 */
#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/nav/nav_mark.h"
#include "engine/nav/register_nav_components.h"
#include "engine/scene/highlighter.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/register_scene_components.h"
#include "engine/scene/waypoint_path.h"

using engine::Engine;
using engine::GameObject;
using engine::scene::PathMover;
using engine::scene::WaypointPath;

namespace {

// Makes two legs of 10 units at a right angle, along +x and then +z. The waypoints are children
// created in walking order, since the path takes its order from them.
WaypointPath& squarePath(Engine& engine) {
    GameObject& p = engine.createObject("path");
    for (glm::vec3 at : {glm::vec3(0, 0, 0), glm::vec3(10, 0, 0), glm::vec3(10, 0, 10)}) {
        GameObject& w = engine.createObject("w");
        w.transform().setParent(&p.transform());
        w.transform().setPosition(at);
    }
    return p.addComponent<WaypointPath>();
}

}  // namespace

TEST(PathMover, walks_the_children_in_order_pauses_in_place_and_ends_an_open_path) {
    Engine engine;
    engine::FixedStepRunner host(engine, 0.1f);
    WaypointPath& path = squarePath(engine);
    ASSERT_EQ(path.count(), 3);
    GameObject& car = engine.createObject("car");
    PathMover& mover = car.addComponent<PathMover>();
    mover.speed = 10.0f;
    mover.loop = false;
    int ended = 0;
    mover.pathEnded.add([&] { ++ended; });
    mover.setPath(&path);
    mover.startMoving();
    // Speed 10 at 0.1 s a frame is 1 unit a frame. The car already stands on the first waypoint,
    // so reaching it costs nothing.
    host.runFrames(15);  // 15 units: to the first waypoint (0), then halfway down the second leg
    EXPECT_NEAR(car.transform().position().x, 10.0f, 1e-3f);
    EXPECT_NEAR(car.transform().position().z, 5.0f, 1e-3f);
    EXPECT_NEAR(car.transform().forward().z, 1.0f, 1e-4f);
    mover.pause();
    // Unpaused, these ten frames would carry the car past the end of the path.
    host.runFrames(10);
    EXPECT_NEAR(car.transform().position().z, 5.0f, 1e-3f);
    mover.resume();
    // Only 5 units remain for 10 frames, so the mover has to stop on the last waypoint and report
    // the end once.
    host.runFrames(10);
    EXPECT_NEAR(car.transform().position().z, 10.0f, 1e-3f);
    EXPECT_FALSE(mover.isMoving());
    EXPECT_EQ(ended, 1);
}

TEST(Highlighter, flashing_swings_between_its_colours_at_its_frequency) {
    Engine engine;
    auto& h = engine.createObject("h").addComponent<engine::scene::Highlighter>();
    EXPECT_EQ(h.colorAt(0.0f), engine::Color::clear());
    // Blue has no green and cyan has full green, so the green channel shows how far the swing has
    // gone. At 2 flashes a second a full swing takes 0.5 s: green is 1 at 0.25 s and 0 again at
    // 0.5 s.
    h.flashingOn(engine::Color::blue(), engine::Color::cyan(), 2.0f);
    EXPECT_EQ(h.colorAt(0.0f), engine::Color::blue());
    EXPECT_NEAR(h.colorAt(0.25f).g, 1.0f, 1e-5f);  // half a flash at 2 per second
    EXPECT_NEAR(h.colorAt(0.5f).g, 0.0f, 1e-5f);
    h.constantOn(engine::Color::red());
    EXPECT_EQ(h.colorAt(0.3f), engine::Color::red());
}

TEST(SceneComponents, registered_fields_are_written_and_read_by_name) {
    Engine engine;
    engine::content::ComponentRegistry registry;
    engine::scene::registerSceneComponents(registry);
    engine::nav::registerNavComponents(registry);
    GameObject& o = engine.createObject("o");
    auto& renderer = o.addComponent<engine::scene::MeshRenderer>();
    EXPECT_EQ(registry.setField(renderer, "shape", "Plane"), "");
    // Enum fields are written by the name of the value; an unknown name such as Donut must give a
    // different result from setField.
    EXPECT_EQ(renderer.shape, engine::scene::PrimitiveShape::Plane);
    EXPECT_EQ(registry.getField(renderer, "color").value, nlohmann::json::parse("[1.0, 1.0, 1.0, 1.0]"));
    EXPECT_NE(registry.setField(renderer, "shape", "Donut"), "");
    auto& mover = o.addComponent<PathMover>();
    EXPECT_EQ(registry.setField(mover, "speed", 12.5), "");
    EXPECT_FLOAT_EQ(mover.speed, 12.5f);
    // Methods go through the registry too, with their arguments as a JSON array.
    EXPECT_EQ(registry.call(mover, "isMoving", nlohmann::json::array()).value, false);
    auto& mark = o.addComponent<engine::nav::NavMark>();
    EXPECT_EQ(registry.setField(mark, "area", "Obstacle"), "");
    EXPECT_EQ(mark.area, engine::nav::NavArea::Obstacle);
}
