/*
 * Steers the view with a closed loop: measure the angle between the view camera and the target,
 * drag a finger on the aim pad by part of it, let the game react, measure again. The target point
 * and its apparent size both come from the merged box of its solid colliders, and the pad and aim
 * controller settings turn degrees into pixels. The press that starts an aim is paired with a
 * release on success, on timeout and when the target vanishes. Scripts reach the loop through
 * `aim-at`, while other callers can also pass a shot speed to lead a moving target.
 */
#include "hosts/headless/aim_commands.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/scene/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/touch_pad.h"
#include "game/gameplay/easy_touch_input_controller.h"
#include "game/gameplay/fps_controller.h"
#include "game/gameplay/game_controller.h"
#include "hosts/headless/script_runner.h"

namespace hosts {

namespace {

constexpr double kDefaultAimTimeout = 10.0;
// Share of the remaining turn asked for each frame. The aim controller may see a drag a frame or two
// after it is made, and a delayed loop with a gain above about 0.6 overshoots and rings.
constexpr float kGain = 0.4f;

/// The pieces of the player rig that aiming goes through.
struct AimRig {
    game::EasyTouchInputController* controls = nullptr;
    game::FPSController* aim = nullptr;
    engine::scene::Camera* camera = nullptr;
    engine::ui::TouchPad* pad = nullptr;
};

// Throws instead of returning a partly filled rig, so callers dereference its pointers without
// checks. The motor the controls name goes before a search of the scene. The pointers are borrowed
// from scene objects.
AimRig findRig() {
    AimRig rig;
    rig.controls = game::EasyTouchInputController::Instance();
    if (rig.controls == nullptr || !rig.controls->aimPad) {
        throw ScriptFailure("the scene has no aim pad to turn the view with");
    }
    rig.pad = rig.controls->aimPad.get();
    rig.aim = rig.controls->FPSmotor ? rig.controls->FPSmotor.get()
                                     : engine::Engine::current().findObjectOfType<game::FPSController>();
    if (rig.aim == nullptr || !rig.aim->FPSCamera) {
        throw ScriptFailure("the scene has no aim controller with a view camera");
    }
    rig.camera = rig.aim->FPSCamera.get();
    return rig;
}

// The axis the view turns about for its yaw: up of whatever carries the aim controller.
glm::vec3 yawAxis(const game::FPSController& aim) {
    const engine::Transform* parent = aim.transform().parent();
    // Without a parent there is no carrier to ask, so world up stands in.
    return parent != nullptr ? parent->up() : glm::vec3(0.0f, 1.0f, 0.0f);
}

// With up (0,1,0), forward (0,0,1) and a point along (1,0,0), the cross product is (0,1,0) and the
// dot product 0, so yaw is atan2(1, 0) = 90 degrees, pitch 0 and angle 90.
AimError errorFrom(const engine::scene::Camera& camera, glm::vec3 up, glm::vec3 point) {
    const engine::Transform& view = camera.transform();
    const glm::vec3 forward = glm::normalize(view.forward());
    const glm::vec3 offset = point - view.position();
    AimError error;
    // A point at the eye has no direction, and normalizing a zero offset would give NaN. The zero
    // error returned reads as on target.
    if (glm::length(offset) < 1e-6f) {
        return error;
    }
    const glm::vec3 to = glm::normalize(offset);
    const glm::vec3 flatForward = forward - up * glm::dot(forward, up);
    const glm::vec3 flatTo = to - up * glm::dot(to, up);
    // Both vectors are flattened onto the plane across `up` and need no normalizing, since atan2
    // depends only on the ratio of its arguments. It also keeps the sign, which acos would lose.
    error.yaw = glm::degrees(
        std::atan2(glm::dot(up, glm::cross(flatForward, flatTo)), glm::dot(flatForward, flatTo)));
    // Pitch is the difference of two elevations: a view at 10 degrees and a point at 25 give +15.
    // The clamps keep rounding such as 1.0000001 from turning asin into NaN.
    error.pitch = glm::degrees(std::asin(std::clamp(glm::dot(to, up), -1.0f, 1.0f)) -
                               std::asin(std::clamp(glm::dot(forward, up), -1.0f, 1.0f)));
    error.angle = glm::degrees(std::acos(std::clamp(glm::dot(forward, to), -1.0f, 1.0f)));
    return error;
}

// Merges world boxes over the subtree, leaving out triggers, disabled colliders and inactive
// children with everything below them. `any` must start false: the corners mean nothing until it
// is set.
void collectSolidBounds(const engine::GameObject& object, bool& any, glm::vec3& low, glm::vec3& high) {
    for (const engine::physics::Collider* collider : object.getComponents<engine::physics::Collider>()) {
        if (collider->isTrigger() || !collider->isActiveAndEnabled()) {
            continue;
        }
        const engine::physics::Bounds bounds = collider->bounds();
        // The first box replaces the corners instead of being merged, or the caller's zero vectors
        // would pull the world origin into the result.
        low = any ? glm::min(low, bounds.min) : bounds.min;
        high = any ? glm::max(high, bounds.max) : bounds.max;
        any = true;
    }
    for (const auto& child : object.children()) {
        if (child->activeSelf()) {
            collectSolidBounds(*child, any, low, high);
        }
    }
}

}  // namespace

// Searches depth first, so with duplicate names the first match in child order wins. Inactive
// children are searched too.
engine::GameObject* findPart(engine::GameObject& object, std::string_view part) {
    if (object.name() == part) {
        return &object;
    }
    for (const auto& child : object.children()) {
        if (engine::GameObject* found = findPart(*child, part)) {
            return found;
        }
    }
    return nullptr;
}

glm::vec3 aimPoint(const engine::GameObject& target) {
    bool any = false;
    glm::vec3 low(0.0f);
    glm::vec3 high(0.0f);
    collectSolidBounds(target, any, low, high);
    // This is the middle of the merged box, not a mean of collider centres: boxes spanning heights
    // 0 to 1 and 1 to 1.8 give 0.9.
    return any ? (low + high) * 0.5f : target.transform().position();
}

float aimTolerance(float fieldOfView, float targetRadius) {
    // A field of view of 60 and a radius of 0.8 give min(0.6, 0.4) = 0.4 degrees; zoomed in to 10
    // it is min(0.1, 0.4) = 0.1. Negative inputs count as zero.
    return std::min(std::max(fieldOfView, 0.0f) / 100.0f, std::max(targetRadius, 0.0f) / 2.0f);
}

float angularRadius(const engine::GameObject& target, glm::vec3 viewPosition) {
    bool any = false;
    glm::vec3 low(0.0f);
    glm::vec3 high(0.0f);
    collectSolidBounds(target, any, low, high);
    if (!any) {
        // Halved in aimTolerance this is still 90 degrees, which leaves the field of view to set
        // the tolerance.
        return 180.0f;
    }
    const glm::vec3 extents = (high - low) * 0.5f;
    const float distance = glm::length((low + high) * 0.5f - viewPosition);
    // Taking the narrowest side keeps a long thin target from allowing an error that would miss it
    // sideways. A half-width of 0.1 seen from 10 units is about 0.57 degrees.
    const float radius = std::min({extents.x, extents.y, extents.z});
    return glm::degrees(std::atan2(radius, distance));
}

AimError viewError(glm::vec3 point) {
    const AimRig rig = findRig();
    return errorFrom(*rig.camera, yawAxis(*rig.aim), point);
}

AimError aimAt(engine::automation::Driver& driver, const engine::GameObject& target, double timeoutSeconds,
               float shotSpeed) {
    AimRig rig = findRig();
    const std::string padPath = engine::automation::Driver::pathOf(rig.pad->gameObject());
    // Taken while the target surely exists, because the message about its loss needs the path
    // afterwards.
    const std::string targetPath = engine::automation::Driver::pathOf(target);
    // Frames run inside the loop and may destroy the target; the handle can be tested for that,
    // the plain reference cannot.
    const engine::Ref<const engine::GameObject> aimed(&target);
    const double deadline = engine::Time::realtimeAsDouble() + timeoutSeconds;

    driver.press(padPath);
    AimError error;
    std::optional<AimError> previous;
    glm::vec2 previousView(0.0f);
    std::optional<glm::vec3> lastPoint;
    double lastTime = 0.0;
    glm::vec3 velocity(0.0f);
    while (true) {
        if (!aimed) {
            driver.release(padPath);
            throw ScriptFailure(targetPath + " was gone before the view came onto it");
        }
        rig = findRig();
        const glm::vec3 up = yawAxis(*rig.aim);
        glm::vec3 point = aimPoint(*aimed);
        if (shotSpeed > 0.0f) {
            const double now = engine::Time::timeAsDouble();
            // Velocity needs two samples at different game times. When game time has not moved,
            // the old sample and velocity stay, which avoids a division by zero; on the first pass
            // the velocity is zero and there is no lead.
            if (lastPoint && now > lastTime) {
                velocity = (point - *lastPoint) / static_cast<float>(now - lastTime);
            }
            if (!lastPoint || now > lastTime) {
                lastPoint = point;
                lastTime = now;
            }
            // At 200 units and a shot speed of 1000 the flight takes 0.2 seconds, so a target
            // walking at 2 units a second is led by 0.4.
            point += velocity * (glm::distance(rig.camera->transform().position(), point) / shotSpeed);
        }
        error = errorFrom(*rig.camera, up, point);
        const float tolerance =
            aimTolerance(rig.camera->fieldOfView, angularRadius(*aimed, rig.camera->transform().position()));
        // The aim controller eases the view towards its turn target, so part of the turn asked for
        // is still to come; what is left to ask for is the error less that.
        const float pendingYaw = rig.aim->rotationXtemp - rig.aim->rotationX;
        const float pendingPitch = rig.aim->rotationYtemp - rig.aim->rotationY;
        // A walking target moves on while the view eases after it: its own turn rate (the change of
        // the error plus the view's own turn since the last frame) is asked for on top, and as much
        // again as the easing lags behind.
        const glm::vec2 view(rig.aim->rotationX, rig.aim->rotationY);
        // If the yaw error went from 5 to 4 while the view turned 3, the target itself moved 2
        // degrees this frame. The first pass has nothing to compare with and keeps zero.
        glm::vec2 rate(0.0f);
        if (previous) {
            rate =
                glm::vec2(error.yaw - previous->yaw, error.pitch - previous->pitch) + (view - previousView);
        }
        previous = error;
        previousView = view;
        const float lead = std::max(rig.aim->delayMouse, 1.0f);
        // An error of 4 with 1.5 pending, a rate of 2 and a lead of 1 asks for 4.5 degrees.
        const float askYaw = error.yaw - pendingYaw + rate.x * lead;
        const float askPitch = error.pitch - pendingPitch + rate.y * lead;
        // Both tests are needed: the first says the view is on target now, the second that the
        // turn still due will not carry it off after the finger lifts. They come before the
        // deadline, so even a timeout of zero accepts a view already on target.
        if (error.angle <= tolerance && std::hypot(askYaw, askPitch) <= tolerance) {
            break;
        }
        if (engine::Time::realtimeAsDouble() >= deadline) {
            driver.release(padPath);
            const game::GameController* mission = game::GameController::Instance();
            const bool paused = mission != nullptr && (mission->isPaused || mission->isGameFinished);
            throw ScriptFailure(fmt::format(
                "the view did not come onto {} in {} seconds: {:.3f} degrees off, {:.3f} needed{}",
                targetPath, timeoutSeconds, error.angle, tolerance,
                paused ? " (the mission is paused or over)" : ""));
        }
        // Measures what one screen pixel on each axis amounts to in the pad's own units, so the
        // pad's scaling enters the conversion.
        const glm::vec2 local = engine::ui::RectTransform::require(rig.pad->gameObject())
                                    .screenVectorToLocal(glm::vec2(1.0f, 1.0f));
        const float turnPerUnit = rig.pad->sensitivity() * rig.controls->aimSpeed;
        const float degreesPerPixelX =
            local.x * turnPerUnit * rig.aim->sensitivityX * rig.aim->sensitivityXMult;
        const float degreesPerPixelY =
            local.y * turnPerUnit * rig.aim->sensitivityY * rig.aim->sensitivityYMult;
        // An axis on which a pixel turns next to nothing gets no drag, which avoids dividing by
        // zero.
        glm::vec2 step(0.0f);
        if (std::abs(degreesPerPixelX) > 1e-9f) {
            // The target's own motion is matched in full and only the rest is damped: an ask of 5
            // and a rate of 2 at 0.1 degrees a pixel drag (0.4 * 5 + 2) / 0.1 = 40 pixels.
            step.x = (kGain * askYaw + rate.x) / degreesPerPixelX;
        }
        if (std::abs(degreesPerPixelY) > 1e-9f) {
            step.y = (kGain * askPitch + rate.y) / degreesPerPixelY;
        }
        driver.drag(padPath, step, 0.0);
    }
    driver.release(padPath);
    return error;
}

void addAimCommands(ScriptRunner& runner) {
    runner.addCommand(
        "aim-at", "PATH [part NAME] [timeout SECONDS]", [](ScriptRunner& r, const ScriptLine& line) {
            engine::GameObject& object = r.driver().get(line.word(0));
            engine::GameObject* target = &object;
            if (line.has(1)) {
                target = findPart(object, line.word(1));
                if (target == nullptr) {
                    throw ScriptFailure(fmt::format(
                        "{} has no part named {}", engine::automation::Driver::pathOf(object), line.word(1)));
                }
            }
            // Optional values keep their places in the usage pattern, so the timeout is value 2
            // even without a part. No shot speed is passed, so the command aims at where the
            // target is now.
            aimAt(r.driver(), *target, line.has(2) ? line.real(2) : kDefaultAimTimeout);
        });
}

}  // namespace hosts
