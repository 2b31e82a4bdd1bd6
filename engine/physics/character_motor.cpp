/*
 * Steers the horizontal velocity towards the wanted one by a capped change per update, sets the
 * vertical part from gravity or a jump, and hands the sum to the controller on the same object as
 * a displacement. The velocity and grounded flag the controller reports back are kept as the start
 * of the next update, so a wall that stops the capsule also ends its stored speed, and each choice
 * between ground and air rests on the previous move.
 */
#include "engine/physics/character_motor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"

namespace engine::physics {

// With the default speeds, 45 degrees between forward and sideways gives 1 / sqrt(0.02 + 0.0139),
// about 5.43, which lies between 5 sideways and 6 forward.
float CharacterMotor::maxSpeedInDirection(glm::vec3 direction) const {
    // An ellipse through the forward (or backward) and sideways speeds, in the object's own frame.
    glm::vec3 local = transform().inverseTransformDirection(direction);
    local.y = 0.0f;
    float length = glm::length(local);
    if (length < 1e-6f) {
        return 0.0f;
    }
    local /= length;
    float along = local.z >= 0.0f ? maxForwardSpeed : maxBackwardsSpeed;
    float a = local.x / std::max(maxSidewaysSpeed, 1e-6f);
    float b = local.z / std::max(along, 1e-6f);
    return 1.0f / std::sqrt(a * a + b * b);
}

void CharacterMotor::update() {
    CharacterController* controller = getComponent<CharacterController>();
    float dt = Time::deltaTime();
    if (controller == nullptr || dt <= 0.0f) {
        return;
    }
    glm::vec3 input = canControl ? inputMoveDirection : glm::vec3(0.0f);
    input.y = 0.0f;
    float amount = std::min(1.0f, glm::length(input));
    glm::vec3 desired(0.0f);
    if (amount > 1e-6f) {
        glm::vec3 direction = glm::normalize(input);
        desired = direction * (maxSpeedInDirection(direction) * amount * boostMults);
    }

    glm::vec3 horizontal(m_velocity.x, 0.0f, m_velocity.z);
    glm::vec3 change = desired - horizontal;
    float maxChange = (m_grounded ? maxGroundAcceleration : maxAirAcceleration) * dt;
    if (glm::length(change) > maxChange) {
        change = glm::normalize(change) * maxChange;
    }
    horizontal += change;

    float vertical = m_velocity.y;
    if (m_grounded) {
        // A small push into the ground keeps the controller feeling for it on every step.
        vertical = std::min(0.0f, vertical) - gravity * dt;
        m_jumping = false;
        if (canControl && jumpEnabled && inputJump) {
            // Replaces the downward push with the launch speed that gravity uses up at jumpHeight:
            // height 1 and gravity 20 give sqrt(40), about 6.32.
            vertical = std::sqrt(2.0f * jumpHeight * gravity);
            m_jumping = true;
        }
    } else {
        vertical = std::max(vertical - gravity * dt, -maxFallSpeed);
    }

    glm::vec3 velocity(horizontal.x, vertical, horizontal.z);
    controller->move(velocity * dt);
    m_grounded = controller->isGrounded();
    // What walls, ceilings and floors let through is the velocity from now on.
    m_velocity = controller->velocity();
    // Standing must not carry vertical speed over, or the downward push would build up from one
    // update to the next.
    if (m_grounded) {
        m_velocity.y = 0.0f;
    }
}

}  // namespace engine::physics
