/*
 * Sends pointer clicks and clicks made from code through the same interactable check before
 * raising onClick.
 */
#include "engine/ui/button.h"

namespace engine::ui {

bool Button::click() {
    if (!isInteractable()) {
        return false;
    }
    onClick.emit();
    return true;
}

void Button::onPointerClick(const PointerEventData&) {
    click();
}

}  // namespace engine::ui
