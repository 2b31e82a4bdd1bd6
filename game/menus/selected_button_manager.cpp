/*
 * Keeps one button remembered and drives the menu selection from the keyboard. Each update first
 * moves the selection for Tab or the arrows, then presses the selected button on Enter, and last
 * selects the remembered button again if nothing is selected. A move works on a fresh list of
 * reachable buttons, stores its target in theCurrentButton and selects it through ManualUpdate.
 * OnClickedButton feeds the same field from the event system's current selection.
 */
#include "game/menus/selected_button_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/automation/key_input.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace {

/// Buttons whose centres are this close in height count as one row.
constexpr float kRowPixels = 12.0f;

// Walks from the object up through its parents, the object itself included. A raycast often meets
// a child such as a button's label, which still counts as the button; a null object, when nothing
// was hit, gives false.
bool isUnder(const engine::GameObject* object, const engine::GameObject& ancestor) {
    for (; object != nullptr; object = object->parent()) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

}  // namespace

namespace game {

void SelectedButtonManager::OnClickedButton() {
    if (engine::GameObject* selected = engine::ui::EventSystem::current().currentSelectedGameObject()) {
        // A selected object that is not a button leaves the remembered one in place, and
        // ManualUpdate then brings the selection back to it.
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

std::vector<engine::ui::Button*> SelectedButtonManager::reachableButtons() {
    struct Placed {
        engine::ui::Button* button;
        glm::vec2 centre;
    };
    std::vector<Placed> placed;
    engine::ui::EventSystem& events = engine::ui::EventSystem::current();
    for (engine::ui::Button* button : engine::Engine::current().findObjectsOfType<engine::ui::Button>()) {
        if (!button->isInteractable()) {
            continue;
        }
        const glm::vec2 centre =
            engine::ui::RectTransform::require(button->gameObject()).screenPoint({0.5f, 0.5f});
        // A button under a popup's backdrop, or scrolled out of its view, is not one a player can press.
        if (!isUnder(events.raycast(centre), button->gameObject())) {
            continue;
        }
        placed.push_back({button, centre});
    }
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (std::abs(a.centre.y - b.centre.y) > kRowPixels) {
            // Height is compared from larger to smaller because screen y grows upward here: the
            // larger value is the higher row.
            return a.centre.y > b.centre.y;
        }
        return a.centre.x < b.centre.x;
    });
    std::vector<engine::ui::Button*> out;
    out.reserve(placed.size());
    for (const Placed& p : placed) {
        out.push_back(p.button);
    }
    return out;
}

void SelectedButtonManager::moveSelection(int step) {
    const std::vector<engine::ui::Button*> buttons = reachableButtons();
    if (buttons.empty()) {
        return;
    }
    engine::GameObject* selected = engine::ui::EventSystem::current().currentSelectedGameObject();
    auto at = std::find_if(buttons.begin(), buttons.end(),
                           [selected](engine::ui::Button* b) { return &b->gameObject() == selected; });
    const auto count = static_cast<long>(buttons.size());
    long index = 0;
    if (at != buttons.end()) {
        // Wraps at both ends. Adding count keeps the sum from going negative: with 5 buttons, step
        // -1 from index 0 gives (0 - 1 + 5) % 5 = 4, the last one.
        index = ((at - buttons.begin()) + step % count + count) % count;
    } else if (step < 0) {
        // With no reachable button selected, a backward step starts at the last button and a
        // forward step at the first.
        index = count - 1;
    }
    theCurrentButton = buttons[static_cast<std::size_t>(index)];
    ManualUpdate();
}

void SelectedButtonManager::update() {
    using engine::automation::KeyInput;
    const bool back = KeyInput::getKey("Left Shift") || KeyInput::getKey("Right Shift");
    if (KeyInput::getKeyDown("Tab")) {
        moveSelection(back ? -1 : 1);
    } else if (KeyInput::getKeyDown("Down") || KeyInput::getKeyDown("Right")) {
        moveSelection(1);
    } else if (KeyInput::getKeyDown("Up") || KeyInput::getKeyDown("Left")) {
        moveSelection(-1);
    }
    // Read after the move, so Enter acts on the selection as it stands now, which need not be the
    // remembered button.
    engine::GameObject* selected = engine::ui::EventSystem::current().currentSelectedGameObject();
    if ((KeyInput::getKeyDown("Return") || KeyInput::getKeyDown("Keypad Enter")) && selected != nullptr) {
        if (auto* button = selected->getComponent<engine::ui::Button>();
            button != nullptr && button->isInteractable()) {
            button->click();
        }
    }
    // Asked again instead of reusing the pointer above, since a click can change the selection or
    // remove the selected object.
    if (engine::ui::EventSystem::current().currentSelectedGameObject() == nullptr) {
        ManualUpdate();
    }
}

}  // namespace game
