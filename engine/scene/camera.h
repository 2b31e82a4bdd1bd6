#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine::scene {

/// A ray from an origin along a unit direction.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 at(float distance) const { return origin + direction * distance; }
};

/// A perspective camera looking along its transform's forward axis. Screen points are pixels from
/// the bottom-left corner of the screen (engine::Screen); their z is the distance in front of the camera.
class Camera : public Component {
public:
    ENGINE_CLONEABLE(Camera)

    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    /// Cameras draw in increasing depth order; the deepest one is on top.
    float depth = 0.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xffffffffu;
    /// Viewport rectangle in screen fractions: x, y, width, height.
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};

    /// The enabled camera on an active object tagged "MainCamera" (the first in hierarchy order), or nullptr.
    static Camera* main();
    /// Every enabled camera on an active object, in depth order.
    static std::vector<Camera*> allCameras();

    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const;

    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    glm::vec3 worldToScreenPoint(glm::vec3 world) const;
    glm::vec3 screenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 worldToViewportPoint(glm::vec3 world) const;
    Ray screenPointToRay(glm::vec2 screen) const;
    Ray viewportPointToRay(glm::vec2 viewport) const;
};

}  // namespace engine::scene
