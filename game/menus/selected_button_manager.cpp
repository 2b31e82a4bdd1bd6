/*
 * Remembers a button and hands the selection back to it whenever the event system has none. The
 * remembered reference is read anew at each use, so once it is empty the operations do nothing.
 */
#include "game/menus/selected_button_manager.h"

#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"

namespace game {

// When the selection is empty or isn't a button, the earlier remembered button stays and is
// selected again.
void SelectedButtonManager::OnClickedButton() {
    if (engine::GameObject* selected = engine::ui::EventSystem::current().currentSelectedGameObject()) {
        if (auto* button = selected->getComponent<engine::ui::Button>()) {
            theCurrentButton = button;
        }
    }
    ManualUpdate();
}

void SelectedButtonManager::ManualUpdate() {
    if (engine::ui::Button* button = theCurrentButton.get()) {
        button->select();
    }
}

void SelectedButtonManager::CallCurrentButton() {
    if (engine::ui::Button* button = theCurrentButton.get()) {
        button->onClick.emit();
    }
}

void SelectedButtonManager::update() {
    if (engine::ui::EventSystem::current().currentSelectedGameObject() == nullptr) {
        ManualUpdate();
    }
}

}  // namespace game
