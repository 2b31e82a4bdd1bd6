/*
 * Finds the cameras in use and converts points between world space, viewport fractions and screen
 * pixels. Going out, a point passes through the view and projection matrices, becomes a 0 to 1
 * viewport position and is then placed inside the camera's screen rectangle. Coming back, rays are
 * built straight from the field of view and aspect instead of inverting those matrices, so a
 * change to one direction has to be matched in the other. Nothing is cached: each call reads the
 * current screen size, transform and camera fields.
 */
#include "engine/scene/camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"
#include "engine/core/screen.h"

namespace engine::scene {

Camera* Camera::main() {
    if (!Engine::exists()) {
        return nullptr;
    }
    Camera* found = nullptr;
    Engine::current().forEachObject(false, [&](GameObject& o) {
        if (o.compareTag("MainCamera")) {
            for (Camera* c : o.getComponents<Camera>()) {
                if (c->enabled()) {
                    found = c;
                    // Leaves only the component loop, so a second enabled camera on the same
                    // object cannot replace the first; the callback's return value then reports
                    // whether to keep looking.
                    break;
                }
            }
        }
        return found == nullptr;
    });
    return found;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> cameras;
    if (!Engine::exists()) {
        return cameras;
    }
    for (Camera* c : Engine::current().findObjectsOfType<Camera>()) {
        if (c->enabled()) {
            cameras.push_back(c);
        }
    }
    // Stable, so cameras of equal depth keep the order they were found in and their layering does
    // not change between calls.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return cameras;
}

float Camera::pixelWidth() const {
    return static_cast<float>(Screen::width()) * rect.z;
}

float Camera::pixelHeight() const {
    return static_cast<float>(Screen::height()) * rect.w;
}

// Uses the camera's own rectangle, not the whole screen: on a 1920 by 1080 screen with a rect
// width of 0.5 this is 960 / 1080, about 0.89. A rectangle with no height gives 1, which avoids a
// division by zero.
float Camera::aspect() const {
    float h = pixelHeight();
    return h > 0.0f ? pixelWidth() / h : 1.0f;
}

glm::mat4 Camera::viewMatrix() const {
    // The camera looks along +Z; flip Z so the view space is the usual right-handed one (looking down -Z).
    glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f));
    const Transform& t = transform();
    // Built from position and rotation only, so a scale on the camera's object does not distort
    // the view.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return flip * glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix() const {
    return glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

glm::vec3 Camera::worldToViewportPoint(glm::vec3 world) const {
    glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
    float distance = glm::dot(world - transform().position(), transform().forward());
    // For this projection clip.w is the distance in front of the camera, so it nears zero for
    // points level with the camera, where the division would blow up; those report the viewport
    // centre. Points behind have a negative w and come out mirrored, so check that the returned z
    // is positive before using x and y.
    if (std::abs(clip.w) < 1e-6f) {
        return {0.5f, 0.5f, distance};
    }
    glm::vec3 ndc = glm::vec3(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, distance};
}

glm::vec3 Camera::worldToScreenPoint(glm::vec3 world) const {
    glm::vec3 v = worldToViewportPoint(world);
    float x0 = rect.x * static_cast<float>(Screen::width());
    float y0 = rect.y * static_cast<float>(Screen::height());
    // With rect.x and rect.z both 0.5 on a screen 1000 pixels wide, a viewport x of 0.5 lands at
    // 500 + 0.5 * 500 = 750.
    return {x0 + v.x * pixelWidth(), y0 + v.y * pixelHeight(), v.z};
}

Ray Camera::viewportPointToRay(glm::vec2 viewport) const {
    float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // A point on the plane one unit ahead, in camera space. At 60 degrees tanHalf is about 0.577,
    // so the top centre (0.5, 1) gives (0, 0.577, 1). The ray starts at the camera itself, not at
    // the near plane.
    glm::vec3 local{(viewport.x * 2.0f - 1.0f) * tanHalf * aspect(), (viewport.y * 2.0f - 1.0f) * tanHalf,
                    1.0f};
    const Transform& t = transform();
    return Ray{t.position(), glm::normalize(t.rotation() * local)};
}

Ray Camera::screenPointToRay(glm::vec2 screen) const {
    float x0 = rect.x * static_cast<float>(Screen::width());
    float y0 = rect.y * static_cast<float>(Screen::height());
    return viewportPointToRay({(screen.x - x0) / pixelWidth(), (screen.y - y0) / pixelHeight()});
}

glm::vec3 Camera::screenToWorldPoint(glm::vec3 screen) const {
    // The ray through the pixel, scaled so the point lies `screen.z` in front of the camera plane.
    Ray ray = screenPointToRay({screen.x, screen.y});
    // Cosine of the angle between the ray and the forward axis. At 60 degrees off axis it is 0.5,
    // so a depth of 10 needs 20 units along the ray.
    float along = glm::dot(ray.direction, transform().forward());
    return ray.origin + ray.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

}  // namespace engine::scene
