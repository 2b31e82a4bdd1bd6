#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine::physics {

/// First-person walking on the CharacterController of the same object: every frame it turns the move
/// input into a velocity (quicker forwards than sideways or backwards), adds gravity, jumps from the
/// ground when asked, and moves the controller.
class CharacterMotor : public Component {
public:
    CharacterMotor() = default;
    ENGINE_CLONEABLE(CharacterMotor)

    /// Wanted direction of travel in world space; its length (0 to 1) scales the speed.
    glm::vec3 inputMoveDirection{0.0f};
    /// Jump while standing on the ground.
    bool inputJump = false;
    /// Speed multiplier; callers let it relax back towards 1.
    float boostMults = 1.0f;
    /// Without control the motor ignores its inputs and only falls.
    bool canControl = true;

    float maxForwardSpeed = 6.0f;
    float maxSidewaysSpeed = 5.0f;
    float maxBackwardsSpeed = 4.0f;
    float maxGroundAcceleration = 30.0f;
    float maxAirAcceleration = 20.0f;
    float gravity = 20.0f;
    float maxFallSpeed = 20.0f;
    bool jumpEnabled = true;
    /// Height a jump reaches.
    float jumpHeight = 1.0f;

    /// The velocity the motor last achieved.
    glm::vec3 velocity() const { return m_velocity; }
    void setVelocity(glm::vec3 velocity) { m_velocity = velocity; }
    bool isGrounded() const { return m_grounded; }
    bool isJumping() const { return m_jumping; }

protected:
    void update() override;

private:
    float maxSpeedInDirection(glm::vec3 direction) const;

    glm::vec3 m_velocity{0.0f};
    bool m_grounded = false;
    bool m_jumping = false;
};

}  // namespace engine::physics
