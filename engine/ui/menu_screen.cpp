/*
 * Shows and hides a menu by driving its canvas group and its object's active flag together.
 * isShowing reads those two back instead of a flag of its own, and toggle relies on it.
 */
#include "engine/ui/menu_screen.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine::ui {

CanvasGroup& MenuScreen::canvasGroup() {
    if (auto* group = getComponent<CanvasGroup>()) {
        return *group;
    }
    return gameObject().addComponent<CanvasGroup>();
}

bool MenuScreen::isShowing() const {
    const CanvasGroup* group = getComponent<CanvasGroup>();
    // Without a group the active flag alone decides. The group is looked up, not added, so asking
    // changes nothing.
    return gameObject().activeSelf() && (group == nullptr || group->alpha() > 0.0f);
}

void MenuScreen::show() {
    CanvasGroup& group = canvasGroup();
    group.setAlpha(1.0f);
    group.setInteractable(true);
    group.setBlocksRaycasts(true);
    gameObject().setActive(true);
    onShow();
    onShown.emit();
}

void MenuScreen::hide() {
    onHide();
    CanvasGroup& group = canvasGroup();
    group.setAlpha(0.0f);
    group.setInteractable(false);
    group.setBlocksRaycasts(false);
    gameObject().setActive(false);
    onHidden.emit();
}

void MenuScreen::toggle() {
    if (isShowing()) {
        hide();
    } else {
        show();
    }
}

}  // namespace engine::ui
