#pragma once

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_signal.h"

namespace engine::ui {

/// A control that runs its listeners when it is clicked.
class Button : public Selectable, public PointerClickHandler {
public:
    ENGINE_CLONEABLE(Button)

    /// Raised on every click of an interactable button.
    UiSignal<> onClick;

    /// Clicks the button as a tap on it would; returns false (and does nothing) when it is not
    /// interactable.
    bool click();

    void onPointerClick(const PointerEventData& event) override;
};

}  // namespace engine::ui
