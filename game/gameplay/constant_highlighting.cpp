/*
 * Finds or adds the object's highlighter on demand, hands it the see-through flag on waking, and
 * switches the constant outline on at start.
 */
#include "game/gameplay/constant_highlighting.h"

#include "engine/core/game_object.h"
#include "engine/scene/highlighter.h"

namespace game {

engine::scene::Highlighter& ConstantHighlighting::highlighter() {
    auto* existing = getComponent<engine::scene::Highlighter>();
    return existing != nullptr ? *existing : gameObject().addComponent<engine::scene::Highlighter>();
}

void ConstantHighlighting::setSeeThrough(bool seeThrough) {
    m_seeThrough = seeThrough;
    // Before awake the flag is just stored; awake then applies it.
    if (m_awoken) {
        highlighter().seeThrough = seeThrough;
    }
}

void ConstantHighlighting::awake() {
    m_awoken = true;
    highlighter().seeThrough = m_seeThrough;
}

void ConstantHighlighting::start() {
    highlighter().constantOn(color);
}

}  // namespace game
