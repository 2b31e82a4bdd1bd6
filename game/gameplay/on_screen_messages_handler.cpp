/*
 * Passes the mission's objective to the side message box and finds or builds the handler that owns
 * the boxes.
 */
#include "game/gameplay/on_screen_messages_handler.h"

#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

void OnScreenMessagesHandler::ShowObjective(const std::string& levelDescription) {
    if (MessageBox* box = sideShortMessage.get()) {
        box->ShowMessage(MessageType::COMMANDER, "Objective", levelDescription, {}, true);
    }
}

OnScreenMessagesHandler* OnScreenMessagesHandler::findOrCreate(engine::GameObject& hub) {
    // Searches below each child, not on the hub object itself.
    for (int i = 0; i < hub.transform().childCount(); ++i) {
        engine::GameObject& child = hub.transform().child(i).gameObject();
        if (auto* handler = child.getComponentInChildren<OnScreenMessagesHandler>(true)) {
            return handler;
        }
    }
    // Made as a child of the hub, so the next call finds this one in the loop above and does not
    // build a second.
    engine::GameObject* made = engine::content::Templates::instantiate(kTemplateName, &hub.transform());
    return made != nullptr ? made->getComponentInChildren<OnScreenMessagesHandler>(true) : nullptr;
}

}  // namespace game
