/*
 * Moves a camera towards a point behind and above its target in physics steps, with a capped speed
 * and turn rate. Init opens the gate for fixedUpdate, which works out the position first because
 * the look direction is measured from the new position.
 */
#include "game/driving/smooth_follow.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

void SmoothFollow::Init() {
    startfollow = true;
}

void SmoothFollow::remapReferences(const engine::CloneMap& map) {
    target = map.map(target);
    rBody = map.map(rBody);
}

void SmoothFollow::fixedUpdate() {
    if (!startfollow) {
        return;
    }
    const engine::Transform* t = target.get();
    if (t == nullptr) {
        engine::Log::error("No target is set in the SmoothFollow Script attached to " + gameObject().name());
        // Disabling the component keeps the error from being logged again on the following steps.
        setEnabled(false);
        return;
    }
    const float step = engine::Time::fixedDeltaTime();
    engine::Transform& self = transform();
    const glm::vec3 wanted = t->position() + t->up() * height - t->forward() * distance;
    const glm::vec3 toWanted = wanted - self.position();
    const float gap = glm::length(toWanted);
    // At 6 units a second and a 0.02 second step the camera moves at most 0.12 units, and not past
    // the wanted point.
    const float move = std::min(gap, positionDamping * step);
    // A tiny gap is closed at once, which avoids dividing by zero.
    const glm::vec3 position = gap > 1e-5f ? self.position() + toWanted / gap * move : wanted;

    glm::quat rotation = self.rotation();
    const glm::vec3 look = t->position() - position;
    // Right on top of the target there is no look direction, so the rotation is kept.
    if (glm::length(look) > 1e-4f) {
        const glm::quat facing = glm::quatLookAtLH(glm::normalize(look), t->up());
        const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(rotation) * facing)));
        const float turn = rotationDamping * step;
        // At 60 degrees a second a 0.02 second step allows 1.2 degrees; with 12 still to turn,
        // slerp covers a tenth of them.
        rotation = angle <= turn ? facing : glm::slerp(rotation, facing, turn / angle);
    }
    // The camera's body follows its transform.
    self.setPosition(position);
    self.setRotation(rotation);
}

}  // namespace game
