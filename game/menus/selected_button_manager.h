#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/ui/button.h"

namespace game {

/// Keeps the last pressed button selected, so a pad or keyboard always has a button to act on: when
/// nothing is selected, the remembered button is selected again. The keyboard moves the selection:
/// Tab, Down and Right to the next button a player can press now (in reading order: rows from the
/// top, each from the left), Shift+Tab, Up and Left to the one before, and Enter presses it. One per
/// scene.
class SelectedButtonManager : public engine::ExpiringSingleton<SelectedButtonManager> {
public:
    /// The remembered button.
    engine::Ref<engine::ui::Button> theCurrentButton;

    /// Remembers the selected interface object when it is a button, then selects the remembered one.
    void OnClickedButton();
    /// Selects the remembered button, when there is one.
    void ManualUpdate();
    /// Runs the remembered button's click action.
    void CallCurrentButton();
    void CleanCurrentButton() {}
    void SetCorrectColors() {}

    /// The buttons a player can press now, in reading order: active, interactable and not covered by
    /// anything at their centre.
    static std::vector<engine::ui::Button*> reachableButtons();
    /// Moves the selection to the next (or, with a negative step, an earlier) reachable button and
    /// remembers it.
    void moveSelection(int step);

protected:
    void update() override;
};

}  // namespace game
