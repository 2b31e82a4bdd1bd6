#pragma once

#include "engine/core/component.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

class CanvasGroup;

/// A menu window or popup that is shown and hidden as a whole: showing activates its object and makes its
/// canvas group opaque and interactive; hiding makes the group transparent and inert and deactivates the
/// object. Screens of the game derive from it and react in onShow / onHide.
class MenuScreen : public Component {
public:
    ENGINE_CLONEABLE(MenuScreen)

    UiSignal<> onShown;
    UiSignal<> onHidden;

    /// Every call runs the show steps and hooks again, as screens refresh their content when shown.
    void show();
    void hide();
    /// Shows a hidden screen, hides a shown one.
    void toggle();
    bool isShowing() const;
    /// The screen's canvas group, added when missing.
    CanvasGroup& canvasGroup();

protected:
    /// Runs after the screen was shown.
    virtual void onShow() {}
    /// Runs before the screen is hidden.
    virtual void onHide() {}
};

}  // namespace engine::ui
