/*
 * Connects the criminals' combat to the mission's controller, messages, player health and input
 * controls, looking each one up when it is needed. A missing target makes an action do nothing and
 * a query return false or null, so combat also runs in a scene without them.
 */
#include "game/gameplay/shooting_combat_link.h"

#include "engine/core/engine.h"
#include "engine/scene/camera.h"
#include "game/gameplay/easy_touch_input_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/player_handler.h"
#include "game/gameplay/ui_ingame_messages_handler.h"

namespace game {

bool ShootingCombatLink::isGameFinished() const {
    const GameController* mission = GameController::Instance();
    return mission != nullptr && mission->isGameFinished;
}

// The asking component hosts the routine; the message handler only supplies it.
void ShootingCombatLink::showRedMessageForTime(engine::Component& host, const std::string& title,
                                               const std::string& text, float seconds) {
    if (UIIngameMessagesHandler* messages = UIIngameMessagesHandler::Instance()) {
        host.startRoutine(messages->showRedMessageForTime(title, text, seconds));
    }
}

void ShootingCombatLink::damagePlayer(engine::GameObject& player, int amount) {
    // The bullet strikes the player's volume; the health sits on that object, above it in the rig,
    // or elsewhere in the mission scene.
    PlayerHandler* health = player.getComponentInParent<PlayerHandler>();
    // The fallback takes whichever PlayerHandler the engine finds, which relies on the scene
    // having one player.
    if (health == nullptr) {
        health = engine::Engine::current().findObjectOfType<PlayerHandler>();
    }
    if (health != nullptr) {
        health->Damage(amount);
    }
}

// Null when there are no controls or their camera is not set, so callers must test it. The
// transform still belongs to the camera.
engine::Transform* ShootingCombatLink::scopeCamera() const {
    const EasyTouchInputController* controls = EasyTouchInputController::Instance();
    if (controls == nullptr || !controls->fpsCamera) {
        return nullptr;
    }
    return &controls->fpsCamera->transform();
}

}  // namespace game
