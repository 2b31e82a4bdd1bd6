#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/automation/driver.h"
#include "engine/core/game_object.h"

namespace hosts {

class ScriptRunner;

/// How far the view's centre is off a point, in degrees: `yaw` to the right and `pitch` upwards of
/// the view camera's forward, and `angle` between the forward and the point.
struct AimError {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float angle = 0.0f;
};

/// The object's descendant (or the object itself) named `part`, such as "criminal_citizen:Head";
/// nullptr when none has the name.
engine::GameObject* findPart(engine::GameObject& object, std::string_view part);

/// The point an aim at the object goes for: the centre of the solid colliders of the object and its
/// children, or its position when it has none.
glm::vec3 aimPoint(const engine::GameObject& target);

/// The angle, in degrees, within which the view counts as on target: a hundredth of the field of
/// view, so the further the scope is zoomed, the finer the aim; and never more than half the
/// target's own angular radius (`targetRadius`, degrees), so a small or far target is still hit.
float aimTolerance(float fieldOfView, float targetRadius);

/// The angle, in degrees, under which the narrowest half-width of the target's solid colliders is
/// seen from the point; 180 for a target without colliders.
float angularRadius(const engine::GameObject& target, glm::vec3 viewPosition);

/// Turns the mission's view onto the target the way a player does: a finger goes down on the aim
/// pad, drags each frame by the pixels that turn the view by part of the remaining error (the pad's
/// sensitivity, the controls' aim speed and the aim controller's current sensitivity convert
/// pixels to degrees), and is lifted once the view's centre is within aimTolerance of the target and
/// the turn still to come keeps it there. With a `shotSpeed` (units a second) the view leads a
/// moving target: it goes for where the target will be when a shot of that speed fired now reaches
/// it, the target's velocity measured from one game frame to the next. Throws ScriptFailure when the
/// mission has no aim pad or view, or when the view is not on target after `timeoutSeconds` of real
/// time.
AimError aimAt(engine::automation::Driver& driver, const engine::GameObject& target, double timeoutSeconds,
               float shotSpeed = 0.0f);

/// The error of the mission's view on the point right now.
AimError viewError(glm::vec3 point);

/// Adds the `aim-at` command:
///
///     aim-at PATH [part NAME] [timeout SECONDS]
///     aim-at "/Street/criminals" part criminal_citizen:Head timeout 5
void addAimCommands(ScriptRunner& runner);

}  // namespace hosts
