/*
 * Connects a button to a named operation of the main-menu navigator.
 */
#include "game/menus/navigator_button.h"

#include <fmt/format.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/menus/main_menu_ui_navigator.h"

namespace game {

void NavigatorButton::awake() {
    auto* button = gameObject().getComponent<engine::ui::Button>();
    // Both conditions are checked on waking: either one failing is logged and leaves the button
    // without a handler.
    if (button == nullptr || !MainMenuUINavigator::hasOperation(operation)) {
        engine::Log::error(fmt::format("{}: no button or no navigator operation named '{}'",
                                       gameObject().name(), operation));
        return;
    }
    // The handler keeps its own copy of the name and fetches the navigator at each click; with
    // none present the click does nothing.
    button->onClick.add([name = operation] {
        if (MainMenuUINavigator* navigator = MainMenuUINavigator::Instance()) {
            navigator->runOperation(name);
        }
    });
}

}  // namespace game
