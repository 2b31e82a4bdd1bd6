/*
 * Keeps a camera behind and above a target, looking at a point over the target's origin. Both
 * snap() and lateUpdate() get the ideal pose from wanted(); the first takes it at once, the second
 * closes part of the gap each frame. Both do nothing without a target, a check that wanted()
 * leaves to them.
 */
#include "engine/physics/follow_camera.h"

#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/vehicle_controller.h"

namespace engine::physics {

void FollowCamera::setTarget(Transform* target) {
    m_target = Ref<Transform>(target);
}

void FollowCamera::setPlayerCar(VehicleController& car) {
    setTarget(&car.transform());
    // Jumping straight to the new car avoids a long glide from wherever the camera was.
    snap();
}

void FollowCamera::wanted(glm::vec3& position, glm::quat& rotation) const {
    Transform& t = *m_target;
    glm::vec3 forward = t.forward();
    forward.y = 0.0f;
    // A car pointing straight up or down keeps the last level heading the camera had.
    if (glm::length(forward) < 1e-4f) {
        forward = transform().forward();
        forward.y = 0.0f;
    }
    // World +Z is the last resort, when the camera too looks straight up or down and normalising
    // would divide by zero.
    forward = glm::length(forward) < 1e-4f ? glm::vec3(0, 0, 1) : glm::normalize(forward);
    glm::vec3 focus = t.position() + glm::vec3(0, lookHeight, 0);
    position = t.position() - forward * distance + glm::vec3(0, height, 0);
    glm::vec3 look = focus - position;
    rotation = glm::length(look) < 1e-4f ? transform().rotation()
                                         : glm::quatLookAtLH(glm::normalize(look), glm::vec3(0, 1, 0));
}

void FollowCamera::snap() {
    if (!m_target) {
        return;
    }
    glm::vec3 position;
    glm::quat rotation;
    wanted(position, rotation);
    transform().setPosition(position);
    transform().setRotation(rotation);
}

void FollowCamera::lateUpdate() {
    if (!m_target) {
        return;
    }
    float dt = Time::deltaTime();
    glm::vec3 position;
    glm::quat rotation;
    wanted(position, rotation);
    // Frame-rate independent easing: the same share of the gap closes per second at any frame rate.
    float move = 1.0f - std::exp(-positionDamping * dt);
    // With a damping of 3, one step of 0.1 s leaves exp(-0.3), about 0.74 of the gap, and two
    // steps of 0.05 s leave 0.86 * 0.86, the same.
    float turn = 1.0f - std::exp(-rotationDamping * dt);
    transform().setPosition(glm::mix(transform().position(), position, move));
    transform().setRotation(glm::slerp(transform().rotation(), rotation, turn));
}

}  // namespace engine::physics
