/*
 * Keeps a highlighter on the object, adding it on first need, and switches its flashing on from a
 * delayed routine that start begins.
 */
#include "game/gameplay/flashing_controller.h"

#include "engine/core/game_object.h"
#include "engine/scene/highlighter.h"

namespace game {

engine::scene::Highlighter& FlashingController::highlighter() {
    auto* existing = getComponent<engine::scene::Highlighter>();
    return existing != nullptr ? *existing : gameObject().addComponent<engine::scene::Highlighter>();
}

void FlashingController::setSeeThrough(bool seeThrough) {
    m_seeThrough = seeThrough;
    // Before waking the value is only stored; awake then passes it to the highlighter.
    if (m_awoken) {
        highlighter().seeThrough = seeThrough;
    }
}

void FlashingController::awake() {
    m_awoken = true;
    highlighter().seeThrough = m_seeThrough;
}

void FlashingController::start() {
    startRoutine(startFlashing());
}

engine::Routine FlashingController::startFlashing() {
    co_await engine::WaitForSeconds{flashingDelay};
    highlighter().flashingOn(flashingStartColor, flashingEndColor, flashingFrequency);
}

}  // namespace game
