#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine::tween {

/// How a rotation tween given in Euler angles turns.
enum class RotateMode {
    /// Along the shortest arc to the end orientation (angles past 180 degrees turn the other way).
    Fast,
    /// Each Euler angle moves from its current value to the given one, so 360 turns a full circle.
    Beyond360,
};

// Shortcuts that tween a Transform; each tween's target is the transform, so it ends with its object.

/// World position.
Tween move(Transform& transform, glm::vec3 to, float duration);
Tween moveX(Transform& transform, float to, float duration);
Tween moveY(Transform& transform, float to, float duration);
Tween moveZ(Transform& transform, float to, float duration);
/// Position in the parent's space.
Tween localMove(Transform& transform, glm::vec3 to, float duration);
Tween localMoveX(Transform& transform, float to, float duration);
Tween localMoveY(Transform& transform, float to, float duration);
Tween localMoveZ(Transform& transform, float to, float duration);

/// World rotation to Euler angles in degrees.
Tween rotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
             RotateMode mode = RotateMode::Fast);
/// Local rotation to Euler angles in degrees.
Tween localRotate(Transform& transform, glm::vec3 eulerDegrees, float duration,
                  RotateMode mode = RotateMode::Fast);
Tween rotateQuaternion(Transform& transform, glm::quat to, float duration);
Tween localRotateQuaternion(Transform& transform, glm::quat to, float duration);

/// Local scale.
Tween scale(Transform& transform, glm::vec3 to, float duration);
/// Local scale, the same on every axis.
Tween scale(Transform& transform, float to, float duration);
Tween scaleX(Transform& transform, float to, float duration);
Tween scaleY(Transform& transform, float to, float duration);
Tween scaleZ(Transform& transform, float to, float duration);

/// Punches the local position, scale or Euler angles out by `punch` and back (see PunchTween);
/// `vibrato` is swings per second, `elasticity` how far (0 to 1) it swings back past the start.
Tween punchPosition(Transform& transform, glm::vec3 punch, float duration, float vibrato = 10.0f,
                    float elasticity = 1.0f);
Tween punchScale(Transform& transform, glm::vec3 punch, float duration, float vibrato = 10.0f,
                 float elasticity = 1.0f);
Tween punchRotation(Transform& transform, glm::vec3 punchDegrees, float duration, float vibrato = 10.0f,
                    float elasticity = 1.0f);

}  // namespace engine::tween
