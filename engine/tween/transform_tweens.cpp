/*
 * Builds tweens that drive a Transform's position, rotation or scale. Each function wraps a getter
 * and a setter of the transform in lambdas, passes them to the generic `to` or `punch`, and makes
 * the transform the tween's target through `owned`. The single-axis functions share two helpers,
 * and the Euler rotations either tween the angles themselves or go through the quaternion
 * versions. The target link is what keeps the captured pointers valid, so a new shortcut must go
 * through `owned` as well.
 */
#include "engine/tween/transform_tweens.h"

#include "engine/tween/value_tweens.h"

namespace engine::tween {

namespace {

// The setters run only while the tween's target, the transform itself, lives; the manager ends the
// tween first, so they may hold it by pointer.
Tween owned(Tween tween, Transform& transform) {
    return tween.setTarget(transform);
}

// Only one component belongs to this tween. The setter reads the whole vector afresh at each step
// and changes just that axis, so a moveX and a moveY on one transform can run together without
// undoing each other.
Tween axisMove(Transform& transform, int axis, float to, float duration, bool local) {
    Transform* t = &transform;
    // The lambdas outlive this call, so they capture by value; a reference to `axis` or `local`
    // would dangle. The deduced return type is a plain float, not a reference into a temporary
    // vector.
    auto get = [t, axis, local] { return (local ? t->localPosition() : t->position())[axis]; };
    auto set = [t, axis, local](float value) {
        glm::vec3 p = local ? t->localPosition() : t->position();
        p[axis] = value;
        if (local) {
            t->setLocalPosition(p);
        } else {
            t->setPosition(p);
        }
    };
    return owned(tween::to(get, set, to, duration), transform);
}

// Reads the current scale back before each write, as axisMove does, so that tweens on the other
// axes keep their progress.
Tween axisScale(Transform& transform, int axis, float to, float duration) {
    Transform* t = &transform;
    auto get = [t, axis] { return t->localScale()[axis]; };
    auto set = [t, axis](float value) {
        glm::vec3 s = t->localScale();
        s[axis] = value;
        t->setLocalScale(s);
    };
    return owned(tween::to(get, set, to, duration), transform);
}

}  // namespace

// Writes all three components at each step. Run beside a moveY on the same transform, the two
// would overwrite each other's y, and the one stepped last would win.
Tween move(Transform& transform, glm::vec3 to, float duration) {
    Transform* t = &transform;
    return owned(
        tween::to([t] { return t->position(); }, [t](glm::vec3 p) { t->setPosition(p); }, to, duration),
        transform);
}

Tween moveX(Transform& transform, float to, float duration) {
    return axisMove(transform, 0, to, duration, false);
}

Tween moveY(Transform& transform, float to, float duration) {
    return axisMove(transform, 1, to, duration, false);
}

Tween moveZ(Transform& transform, float to, float duration) {
    return axisMove(transform, 2, to, duration, false);
}

Tween localMove(Transform& transform, glm::vec3 to, float duration) {
    Transform* t = &transform;
    return owned(tween::to([t] { return t->localPosition(); }, [t](glm::vec3 p) { t->setLocalPosition(p); },
                           to, duration),
                 transform);
}

Tween localMoveX(Transform& transform, float to, float duration) {
    return axisMove(transform, 0, to, duration, true);
}

Tween localMoveY(Transform& transform, float to, float duration) {
    return axisMove(transform, 1, to, duration, true);
}

Tween localMoveZ(Transform& transform, float to, float duration) {
    return axisMove(transform, 2, to, duration, true);
}

// From 0 to 270 degrees about one axis, Fast turns 90 degrees the other way, while Beyond360 goes
// through all 270.
Tween rotate(Transform& transform, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    if (mode == RotateMode::Beyond360) {
        return owned(tween::to([t] { return t->eulerAngles(); }, [t](glm::vec3 e) { t->setEulerAngles(e); },
                               eulerDegrees, duration),
                     transform);
    }
    // A quaternion holds an orientation and no count of turns, so 360 degrees ends where 0 does
    // and full circles are lost on this path.
    return rotateQuaternion(transform, Transform::fromEuler(eulerDegrees), duration);
}

// Same choice of path as in rotate, but read and written in the parent's space, so the object
// still follows a parent that turns meanwhile.
Tween localRotate(Transform& transform, glm::vec3 eulerDegrees, float duration, RotateMode mode) {
    Transform* t = &transform;
    if (mode == RotateMode::Beyond360) {
        return owned(tween::to([t] { return t->localEulerAngles(); },
                               [t](glm::vec3 e) { t->setLocalEulerAngles(e); }, eulerDegrees, duration),
                     transform);
    }
    return localRotateQuaternion(transform, Transform::fromEuler(eulerDegrees), duration);
}

Tween rotateQuaternion(Transform& transform, glm::quat to, float duration) {
    Transform* t = &transform;
    return owned(
        tween::to([t] { return t->rotation(); }, [t](glm::quat q) { t->setRotation(q); }, to, duration),
        transform);
}

Tween localRotateQuaternion(Transform& transform, glm::quat to, float duration) {
    Transform* t = &transform;
    return owned(tween::to([t] { return t->localRotation(); }, [t](glm::quat q) { t->setLocalRotation(q); },
                           to, duration),
                 transform);
}

Tween scale(Transform& transform, glm::vec3 to, float duration) {
    Transform* t = &transform;
    return owned(
        tween::to([t] { return t->localScale(); }, [t](glm::vec3 s) { t->setLocalScale(s); }, to, duration),
        transform);
}

// Fills all three components with the one number: 2 becomes (2, 2, 2), whatever the proportions
// were before.
Tween scale(Transform& transform, float to, float duration) {
    return scale(transform, glm::vec3(to), duration);
}

Tween scaleX(Transform& transform, float to, float duration) {
    return axisScale(transform, 0, to, duration);
}

Tween scaleY(Transform& transform, float to, float duration) {
    return axisScale(transform, 1, to, duration);
}

Tween scaleZ(Transform& transform, float to, float duration) {
    return axisScale(transform, 2, to, duration);
}

// Works on the local position, so the swing rides along with a moving parent. `punch` is an offset
// and not an end position. With a vibrato of 10, a duration of 0.5 seconds has room for 5 swings.
Tween punchPosition(Transform& transform, glm::vec3 punch, float duration, float vibrato, float elasticity) {
    Transform* t = &transform;
    return owned(
        tween::punch([t] { return t->localPosition(); }, [t](glm::vec3 p) { t->setLocalPosition(p); }, punch,
                     duration, vibrato, elasticity),
        transform);
}

Tween punchScale(Transform& transform, glm::vec3 punch, float duration, float vibrato, float elasticity) {
    Transform* t = &transform;
    return owned(tween::punch([t] { return t->localScale(); }, [t](glm::vec3 s) { t->setLocalScale(s); },
                              punch, duration, vibrato, elasticity),
                 transform);
}

// Swings the Euler angles as a plain vector rather than a quaternion, which lets the punch be
// given as an offset in degrees for each angle.
Tween punchRotation(Transform& transform, glm::vec3 punchDegrees, float duration, float vibrato,
                    float elasticity) {
    Transform* t = &transform;
    return owned(
        tween::punch([t] { return t->localEulerAngles(); }, [t](glm::vec3 e) { t->setLocalEulerAngles(e); },
                     punchDegrees, duration, vibrato, elasticity),
        transform);
}

}  // namespace engine::tween
