#include "game/characters/runner.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void Runner::update() {
    if (speed < 1.0f) {
        speed += acceleration * engine::Time::deltaTime();
    }
    // The step is per frame, not per second.
    transform().translate(glm::vec3(0.0f, 0.0f, speed), engine::Space::World);
}

}  // namespace game
