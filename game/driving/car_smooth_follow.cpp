/*
 * Moves a camera towards a point behind its target and turns it to face a point above the target.
 * The work is done in the late update, position first, because the turn is measured from the new
 * position.
 */
#include "game/driving/car_smooth_follow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/time.h"

namespace game {

namespace {

// Interpolates direction and length separately, as a spherical interpolation of two positions does.
glm::vec3 slerpVector(glm::vec3 from, glm::vec3 to, float t) {
    // The caller passes damping times frame time, which a long frame can push past 1: 5 × 0.25 =
    // 1.25 becomes 1, so the camera lands on its goal without overshooting.
    t = std::clamp(t, 0.0f, 1.0f);
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector of almost no length has no usable direction to divide out, so a straight blend is
    // used.
    if (fromLength < 1e-5f || toLength < 1e-5f) {
        return glm::mix(from, to, t);
    }
    const glm::vec3 a = from / fromLength;
    const glm::vec3 b = to / toLength;
    // Rounding can leave the dot product just outside -1 to 1, where acos gives NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    glm::vec3 direction;
    // For nearly equal directions the sine below would be close to zero as a divisor.
    if (angle < 1e-4f) {
        direction = glm::normalize(glm::mix(a, b, t));
    } else {
        const float s = std::sin(angle);
        direction = (std::sin((1.0f - t) * angle) / s) * a + (std::sin(t * angle) / s) * b;
    }
    return direction * glm::mix(fromLength, toLength, t);
}

}  // namespace

void CarSmoothFollow::lateUpdate() {
    const engine::Transform* target = followTarget.get();
    if (target == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    const glm::vec3 at = target->position();
    const glm::vec3 forward = target->forward();
    // With the default offsets, a target at the origin facing +z gives (0, 10, -10).
    const glm::vec3 wanted(at.x - forward.x * distanceToTarget, at.y + heightOffset,
                           at.z - forward.z * distanceToTarget);
    engine::Transform& self = transform();
    self.setPosition(slerpVector(self.position(), wanted, positionDamp * dt));
    const glm::vec3 lookPoint = at + glm::vec3(0.0f, yPosOffset, 0.0f);
    const glm::vec3 look = lookPoint - self.position();
    if (glm::length(look) > 1e-4f) {
        const glm::quat facing = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f));
        self.setRotation(glm::slerp(self.rotation(), facing, std::clamp(dt * rotationDamp, 0.0f, 1.0f)));
    }
}

}  // namespace game
