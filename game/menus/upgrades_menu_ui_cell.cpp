/*
 * Switches a cell's preview text, bar and arrow together, skipping whichever is not set, and
 * leaves the current figure and its bar alone.
 */
#include "game/menus/upgrades_menu_ui_cell.h"

#include "engine/core/game_object.h"

namespace game {

void UpgradesMenuUICell::setUpgradesActive(bool value) {
    if (engine::ui::Text* text = upgraded.get()) {
        text->gameObject().setActive(value);
    }
    if (engine::ui::Image* bar = upgradedBar.get()) {
        bar->gameObject().setActive(value);
    }
    if (engine::ui::Image* arrow = increasedUpperArrow.get()) {
        arrow->gameObject().setActive(value);
    }
}

}  // namespace game
