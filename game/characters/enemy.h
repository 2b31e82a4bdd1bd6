#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/anim/animation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/physics/character_controller.h"

namespace game {

/// A figure that roams the scene on its own character controller: every few seconds it picks a random
/// point of the square from -200 to 199 on both horizontal axes and either runs towards it or idles.
class Enemy : public engine::Component {
public:
    ENGINE_CLONEABLE(Enemy)

    float GravityMult = 1.0f;
    /// How fast the heading follows the target.
    float Slip = 10.0f;
    float fallvelocity = 0.0f;
    glm::vec3 moveDirection{0.0f};
    /// The figure that turns and moves; its own transform when unset.
    engine::Ref<engine::Transform> Myself;
    float Speed = 3.0f;
    glm::vec3 targetPosition{0.0f};
    /// Frames until the next decision.
    int timethink = 0;
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    /// 0 runs, 1 idles.
    int state = 0;
    engine::Ref<engine::anim::Animation> myAnim;
    engine::Ref<engine::physics::CharacterController> characterController;
    float DistanceToGround = 0.1f;
    bool isGrounded = false;

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    /// Whether the figure stands on something: the controller's own answer, else a short ray down.
    bool groundBelow() const;
    void crossFade(const std::string& clip);
};

}  // namespace game
