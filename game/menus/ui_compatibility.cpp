/*
 * Writes the one flag that all components of this type share.
 */
#include "game/menus/ui_compatibility.h"

namespace game {

void UICompatibility::SetCompatibility(bool value) {
    s_compatible = value;
}

}  // namespace game
