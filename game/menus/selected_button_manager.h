#pragma once

#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/ui/button.h"

namespace game {

/// Keeps the last pressed button selected, so a pad or keyboard always has a button to act on: when
/// nothing is selected, the remembered button is selected again. One per scene.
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

protected:
    void update() override;
};

}  // namespace game
