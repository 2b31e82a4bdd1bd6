/*
 * Writes the current player level each time the window is shown; OK grants the reward and hides
 * the window.
 */
#include "game/menus/new_level_window.h"

#include <string>

#include "game/progression/global_game_controller.h"

namespace game {

void NewLevelWindow::awake() {
    if (engine::ui::Button* ok = okButton.get()) {
        // The handler tests this reference before use, so a click does nothing once the window is
        // gone.
        const engine::Ref<NewLevelWindow> self(this);
        ok->onClick.add([self] {
            if (self) {
                self->okButtonPressed();
            }
        });
    }
}

void NewLevelWindow::onShow() {
    if (engine::ui::Text* text = levelText.get()) {
        text->setText("LEVEL " + std::to_string(GlobalGameController::Instance()->getCurrentLevel()));
    }
}

void NewLevelWindow::okButtonPressed() {
    // A press that arrives while the window's object is inactive must not pay again.
    if (!gameObject().activeSelf()) {
        return;
    }
    GlobalGameController* controller = GlobalGameController::Instance();
    controller->setGold(1);
    controller->forceSetEnergy(GlobalGameController::kMaxEnergy);
    hide();
}

}  // namespace game
