/*
 * Turns the transform by speed times frame time, so the spin does not depend on the frame rate.
 */
#include "game/driving/rotation_controller.h"

#include "engine/core/time.h"

namespace game {

void RotationController::update() {
    if (engine::Transform* t = tr.get()) {
        t->rotate(glm::vec3(speedX, speedY, speedZ) * engine::Time::deltaTime(), engine::Space::Self);
    }
}

}  // namespace game
