/*
 * Checks the line component's points, widths and colours, and the registry that reaches component
 * fields by name with JSON values. Direct calls cover growth, clamping and blending. The registry
 * test then writes through names and reads the same members back, which shows that both routes
 * meet in the same component.
 */
#include <gtest/gtest.h>

#include "engine/content/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/effects/line_renderer.h"
#include "engine/effects/particle_effect.h"
#include "engine/effects/register_effects_components.h"

using engine::Color;
using engine::effects::LineRenderer;

TEST(LineRenderer, points_grow_on_demand_and_local_points_follow_the_object) {
    engine::Engine engine;
    auto& object = engine.createObject("laser");
    auto& line = object.addComponent<LineRenderer>();
    // Writing index 1 on an empty line makes two points, and the skipped point 0 is filled with
    // zeros.
    line.setPosition(1, {0, 0, 5});
    ASSERT_EQ(line.positionCount(), 2);
    EXPECT_EQ(line.position(0), glm::vec3(0));
    // Reading past the end gives the origin instead of failing.
    EXPECT_EQ(line.position(7), glm::vec3(0));
    EXPECT_EQ(line.worldPositions()[1], glm::vec3(0, 0, 5));

    object.transform().setPosition({10, 0, 0});
    // From here the stored points are relative to the object, so its move by 10 along X shifts
    // both results while the points themselves stay as set.
    line.useWorldSpace = false;
    auto world = line.worldPositions();
    EXPECT_EQ(world[0], glm::vec3(10, 0, 0));
    EXPECT_EQ(world[1], glm::vec3(10, 0, 5));
    line.setPositionCount(1);
    EXPECT_EQ(line.positionCount(), 1);
}

TEST(LineRenderer, width_and_colour_run_from_the_start_values_to_the_end_values) {
    engine::Engine engine;
    auto& line = engine.createObject("laser").addComponent<LineRenderer>();
    line.startWidth = 0.12f;
    line.endWidth = 0.02f;
    line.startColor = Color{1, 1, 1, 0};
    line.endColor = Color{1, 1, 1, 0.5f};
    EXPECT_FLOAT_EQ(line.widthAt(0.0f), 0.12f);
    // Halfway between 0.12 and 0.02 is 0.07.
    EXPECT_FLOAT_EQ(line.widthAt(0.5f), 0.07f);
    // Values past 1 are clamped to the end width; carrying the slope on to 2.0 would give a
    // negative width of -0.08.
    EXPECT_FLOAT_EQ(line.widthAt(2.0f), 0.02f);
    EXPECT_FLOAT_EQ(line.colorAt(0.5f).a, 0.25f);
    EXPECT_FLOAT_EQ(line.colorAt(1.0f).a, 0.5f);
}

TEST(EffectsComponents, registered_fields_are_written_and_read_by_name) {
    engine::Engine engine;
    engine::content::ComponentRegistry registry;
    engine::effects::registerEffectsComponents(registry);
    auto& object = engine.createObject("fx");
    auto& line = object.addComponent<LineRenderer>();
    // An empty string means the write succeeded; otherwise the returned text is not empty.
    EXPECT_EQ(registry.setField(line, "positions", nlohmann::json::parse("[[0, 0, 0], [1, 2, 3]]")), "");
    EXPECT_EQ(line.position(1), glm::vec3(1, 2, 3));
    EXPECT_EQ(registry.call(line, "positionCount", nlohmann::json::array()).value, 2);
    EXPECT_EQ(registry.setField(line, "startWidth", 0.12), "");
    // The field is a float, and 0.12f widened to double is not exactly 0.12. The registry
    // therefore has to return the short decimal value, not the plainly widened one.
    EXPECT_EQ(registry.getField(line, "startWidth").value, nlohmann::json::parse("0.12"));

    auto& fx = object.addComponent<engine::effects::ParticleEffect>();
    EXPECT_EQ(registry.setField(fx, "duration", 2.5), "");
    EXPECT_FLOAT_EQ(fx.duration, 2.5f);
    EXPECT_EQ(registry.setField(fx, "startColor", nlohmann::json::parse("[1, 0, 0, 0.5]")), "");
    EXPECT_EQ(fx.startColor, (Color{1, 0, 0, 0.5f}));
    // A number is not accepted for a boolean field, and the refused write leaves the old value in
    // place.
    EXPECT_NE(registry.setField(fx, "loop", 3), "");
    EXPECT_TRUE(fx.loop);
    // A method that returns nothing yields a JSON null.
    EXPECT_EQ(registry.call(fx, "stop", nlohmann::json::array()).value, nullptr);
    EXPECT_EQ(registry.call(fx, "isPlaying", nlohmann::json::array()).value, false);
}
