/*
 * Passes a bullet's events to the bullet camera and supplies the motions that bring that camera to
 * a victim. Initialize fetches the camera, a strike then starts its return to normal time, and the
 * bullet's end may send it back to idle. The approach and the turn each cover only a fraction of
 * the way per call, so they have to be called every frame.
 */
#include "game/gameplay/as_action_preset.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/mission_characters.h"

namespace game {

namespace {

// Spherical interpolation of two points seen from the origin: the direction turns along the great
// circle while the length moves straight, as the camera's approach has always moved.
glm::vec3 slerpPoints(glm::vec3 from, glm::vec3 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float fromLength = glm::length(from);
    float toLength = glm::length(to);
    // A point at the origin has no direction to divide out, so the path falls back to a straight
    // line.
    if (fromLength < 1e-6f || toLength < 1e-6f) {
        return glm::mix(from, to, t);
    }
    glm::vec3 a = from / fromLength;
    glm::vec3 b = to / toLength;
    float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    float sine = std::sin(angle);
    // Equal or opposite directions give a sine near zero, which would blow up the division below.
    if (sine < 1e-4f) {
        return glm::mix(from, to, t);
    }
    // From (2, 0, 0) to (0, 0, 4) at t = 0.5 the angle is 90 degrees and the length 3, giving
    // about (2.12, 0, 2.12) instead of the straight line's (1, 0, 2).
    glm::vec3 direction = (std::sin((1.0f - t) * angle) * a + std::sin(t * angle) * b) / sine;
    return direction * glm::mix(fromLength, toLength, t);
}

}  // namespace

void AS_ActionPreset::awake() {
    // The handler captures `this`, so onDestroy must remove it before the preset goes away.
    m_sceneLoadedSubscription = engine::Engine::current().sceneLoaded.add([this](engine::Scene&) {
        finished = false;
        canMoveTowards = false;
    });
}

void AS_ActionPreset::onDestroy() {
    engine::Engine::current().sceneLoaded.remove(m_sceneLoadedSubscription);
}

void AS_ActionPreset::onEnable() {
    finished = false;
    canMoveTowards = false;
}

void AS_ActionPreset::start() {
    Initialize();
}

void AS_ActionPreset::Initialize() {
    finished = false;
    canMoveTowards = false;
    ActionCam = AS_ActionCamera::instance;
}

void AS_ActionPreset::Shoot(engine::GameObject&) {
    engine::Log::debug("State : Shoot");
}

void AS_ActionPreset::TargetHited(engine::GameObject&, engine::GameObject&, glm::vec3) {
    if (AS_ActionCamera* camera = ActionCam.get()) {
        camera->startRoutine(camera->_SetNormalTime(0.5f));
        engine::Log::debug("State : TargetHited");
    }
}

void AS_ActionPreset::OnBulletDestroy() {
    if (AS_ActionCamera* camera = ActionCam.get(); camera != nullptr && !camera->HitTarget) {
        camera->ResetIfNotDead();
        if (!MissionCharacters::current().OnlyOneEnemyLeft()) {
            camera->ClearTarget();
        }
    }
    engine::Log::debug("State : OnBulletDestroy");
}

void AS_ActionPreset::LerpCameraToCriminal(float timeToSet, bool useCrimFeet) {
    engine::GameObject* struck = goHit.get();
    AS_ActionCamera* camera = ActionCam.get();
    if (struck == nullptr || camera == nullptr) {
        return;
    }
    const engine::Transform* from = &struck->transform();
    if (useCrimFeet) {
        from = transformPoint.get();
        if (from == nullptr) {
            return;
        }
    }
    glm::vec3 forward = from->forward();
    glm::vec3 target = from->position() + glm::vec3(forward.x * distanceFromBody, distanceFromBody,
                                                    -forward.z * distanceFromBody);
    engine::Transform& view = camera->transform();
    // `timeToSet` acts as a rate, not a duration: 2 with a 0.02 second frame covers 4% of the
    // remaining way.
    view.setPosition(slerpPoints(view.position(), target, engine::Time::deltaTime() * timeToSet));
}

void AS_ActionPreset::SmoothLook(engine::Transform& objToRotate, glm::vec3 targetPos, float speed) {
    glm::vec3 direction = targetPos - objToRotate.position();
    if (glm::length(direction) < 1e-6f) {
        return;
    }
    direction = glm::normalize(direction);
    glm::vec3 up(0.0f, 1.0f, 0.0f);
    // Looking almost straight up or down leaves the usual up vector parallel to the view, so a
    // horizontal one replaces it.
    if (std::abs(glm::dot(direction, up)) > 0.9999f) {
        up = glm::vec3(0.0f, 0.0f, direction.y > 0.0f ? -1.0f : 1.0f);
    }
    glm::quat look = glm::quatLookAtLH(direction, up);
    float t = std::clamp(engine::Time::deltaTime() * speed, 0.0f, 1.0f);
    objToRotate.setRotation(glm::slerp(objToRotate.rotation(), look, t));
}

}  // namespace game
