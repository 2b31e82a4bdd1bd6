/*
 * Shows a message and runs an action when the player answers. The initWithMessage overloads differ
 * in the number of actions: one hides the no button, two show it. The actions stay stored until
 * OkPressed or CancelPressed, wired to the buttons in awake, takes its own one out, hides the
 * popup and calls it.
 */
#include "game/menus/info_pop_up.h"

#include <utility>

#include "engine/core/game_object.h"

namespace game {

void InfoPopUp::awake() {
    const engine::Ref<InfoPopUp> self(this);
    if (engine::ui::Button* yes = yesButton.get()) {
        yes->onClick.add([self] {
            if (InfoPopUp* popup = self.get()) {
                popup->OkPressed();
            }
        });
    }
    if (engine::ui::Button* no = noButton.get()) {
        no->onClick.add([self] {
            if (InfoPopUp* popup = self.get()) {
                popup->CancelPressed();
            }
        });
    }
}

void InfoPopUp::setTexts(const std::string& heading, const std::string& message) {
    if (engine::ui::Text* text = headingLbl.get()) {
        text->setText(heading);
    }
    if (engine::ui::Text* text = messageLbl.get()) {
        text->setText(message);
    }
}

void InfoPopUp::showNoButton(bool show) {
    if (engine::ui::Button* no = noButton.get()) {
        no->gameObject().setActive(show);
    }
}

void InfoPopUp::initWithMessage(const std::string& heading, const std::string& message,
                                std::function<void()> funcToCall) {
    showNoButton(false);
    setTexts(heading, message);
    // An empty function is allowed: OkPressed then only closes the popup.
    func = std::move(funcToCall);
    show();
}

void InfoPopUp::initWithMessage(const std::string& heading, const std::string& message,
                                std::function<void()> funcToCallYes, std::function<void()> funcToCallNo) {
    show();
    setTexts(heading, message);
    showNoButton(true);
    func = std::move(funcToCallYes);
    funcNo = std::move(funcToCallNo);
}

// The action is taken and forgotten before it runs, so an action that opens the popup again keeps the
// new message on screen and its new actions.
void InfoPopUp::OkPressed() {
    std::function<void()> action = std::move(func);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly; a second
    // press then finds nothing to run.
    func = {};
    hide();
    if (action) {
        action();
    }
}

// Keeps the order of OkPressed but uses funcNo; func stays stored until the next initWithMessage
// replaces it.
void InfoPopUp::CancelPressed() {
    std::function<void()> action = std::move(funcNo);
    funcNo = {};
    hide();
    if (action) {
        action();
    }
}

}  // namespace game
