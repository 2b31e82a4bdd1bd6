/*
 * Steers a wandering figure one frame at a time. Each update first counts down to the next random
 * decision, then checks the ground, turns the figure towards its target, blends the heading and
 * hands the step to the character controller. The controller is looked up in start, and without it
 * the figure still turns and animates but stays where it is.
 */
#include "game/characters/enemy.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/physics/physics_world.h"

namespace game {

namespace {

constexpr float kCrossFade = 0.3f;
constexpr float kTurnRate = 5.0f;
constexpr float kGravity = -90.0f;

}  // namespace

void Enemy::awake() {
    if (!Myself) {
        Myself = &transform();
    }
    myAnim = Myself->gameObject().getComponent<engine::anim::Animation>();
}

void Enemy::start() {
    characterController = gameObject().getComponent<engine::physics::CharacterController>();
    crossFade(IdlePose);
}

void Enemy::crossFade(const std::string& clip) {
    if (engine::anim::Animation* anim = myAnim.get()) {
        anim->crossFade(clip, kCrossFade);
    }
}

bool Enemy::groundBelow() const {
    const auto* collider = gameObject().getComponent<engine::physics::Collider>();
    if (collider == nullptr) {
        return false;
    }
    if (const engine::physics::CharacterController* controller = characterController.get();
        controller != nullptr && controller->isGrounded()) {
        return true;
    }
    // The figure's own volume is not ground.
    for (const engine::physics::RaycastHit& hit : engine::physics::PhysicsWorld::get().raycastAll(
             collider->bounds().center(), glm::vec3(0, -1, 0), DistanceToGround + 0.1f)) {
        if (hit.gameObject() != nullptr && hit.gameObject() != &gameObject()) {
            return true;
        }
    }
    return false;
}

void Enemy::update() {
    engine::Transform* figure = Myself.get();
    if (figure == nullptr) {
        return;
    }
    // The countdown is in frames, not seconds, and starts at 0, so the first update decides at
    // once. A draw of 100 is followed by 100 frames of counting, and the next decision falls on
    // the 101st.
    if (timethink <= 0) {
        targetPosition = {static_cast<float>(engine::Random::range(-200, 200)), 0.0f,
                          static_cast<float>(engine::Random::range(-200, 200))};
        timethink = engine::Random::range(100, 500);
        state = engine::Random::range(0, 2);
    } else {
        --timethink;
    }
    isGrounded = groundBelow();

    float dt = engine::Time::deltaTime();
    glm::vec3 at = figure->position();
    // The target is kept level with the figure, so the turn is about the vertical axis only and
    // the figure never tilts.
    targetPosition.y = at.y;
    glm::vec3 toTarget = targetPosition - at;
    // Normalizing a zero vector would give NaN, so a figure exactly on its target keeps its
    // rotation.
    glm::vec3 direction = glm::length(toTarget) > 0.0f ? glm::normalize(toTarget) : glm::vec3(0.0f);
    if (direction != glm::vec3(0.0f)) {
        glm::quat facing = glm::quatLookAtLH(direction, glm::vec3(0, 1, 0));
        figure->setRotation(glm::slerp(figure->rotation(), facing, glm::clamp(dt * kTurnRate, 0.0f, 1.0f)));
    }
    if (state == 0) {
        crossFade(RunPose);
        moveDirection = glm::mix(moveDirection, direction, glm::clamp(dt * Slip, 0.0f, 1.0f));
    } else {
        crossFade(IdlePose);
        moveDirection = glm::vec3(0.0f);
    }
    // Speed scales the fall as well as the run, because both go through the same vector.
    if (engine::physics::CharacterController* controller = characterController.get()) {
        controller->move(glm::vec3(moveDirection.x, fallvelocity, moveDirection.z) * Speed * dt);
    }
    // Landing leaves the fall speed as it is: the controller's floor is what holds the figure up.
    if (!isGrounded) {
        fallvelocity += GravityMult * kGravity * dt;
    }
}

}  // namespace game
