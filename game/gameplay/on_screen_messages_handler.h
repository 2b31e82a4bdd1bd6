#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/gameplay/objective_message.h"
#include "game/menus/message_box.h"
#include "game/services/i_handler.h"

namespace engine {
class GameObject;
}

namespace game {

/// The service hub's two message boxes: the bottom popup message (story and unlock notices) and the
/// side short message (the mission objective). Lives among the hub's children for the whole run; its
/// set-up steps have nothing to do.
class OnScreenMessagesHandler : public engine::Component,
                                public QuorvanePackage::IHandler,
                                public ObjectiveMessage {
public:
    /// The template the handler is made from when the hub has none.
    static constexpr const char* kTemplateName = "OnScreenMessages";

    engine::Ref<MessageBox> bottomPopupMessage;
    engine::Ref<MessageBox> sideShortMessage;

    /// The commander tells the objective on the side message, which hides by itself.
    void ShowObjective(const std::string& levelDescription) override;

    /// The handler among the hub's children, made from its template when there is none; nullptr when
    /// the template cannot be made.
    static OnScreenMessagesHandler* findOrCreate(engine::GameObject& hub);
};

}  // namespace game
