#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/scene/camera.h"

using engine::Engine;
using engine::scene::Camera;

TEST(Camera, screen_and_world_points_convert_both_ways) {
    Engine engine;
    engine::Screen::setSize(1280, 720);
    engine::GameObject& o = engine.createObject("cam");
    o.setTag("MainCamera");
    Camera& camera = o.addComponent<Camera>();
    camera.fieldOfView = 60.0f;
    o.transform().setPosition({0, 2, 0});
    ASSERT_EQ(Camera::main(), &camera);

    glm::vec3 ahead = camera.worldToScreenPoint({0, 2, 10});
    EXPECT_NEAR(ahead.x, 640.0f, 1e-2f);
    EXPECT_NEAR(ahead.y, 360.0f, 1e-2f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // A point up and to the right lands up and to the right on screen.
    glm::vec3 upRight = camera.worldToScreenPoint({3, 4, 10});
    EXPECT_GT(upRight.x, 640.0f);
    EXPECT_GT(upRight.y, 360.0f);
    glm::vec3 back = camera.screenToWorldPoint(upRight);
    EXPECT_NEAR(back.x, 3.0f, 1e-3f);
    EXPECT_NEAR(back.y, 4.0f, 1e-3f);
    EXPECT_NEAR(back.z, 10.0f, 1e-3f);
    // The top edge of the view is half the field of view above the axis.
    glm::vec3 top = camera.worldToScreenPoint({0, 2 + 10 * std::tan(glm::radians(30.0f)), 10});
    EXPECT_NEAR(top.y, 720.0f, 1e-2f);
    auto ray = camera.screenPointToRay({640, 360});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
}
