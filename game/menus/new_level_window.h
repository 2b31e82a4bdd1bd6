#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/text.h"

namespace game {

/// The level-up window: the new player level, and an OK that pays a gold bar and fills the energy.
class NewLevelWindow : public engine::ui::MenuScreen {
public:
    engine::Ref<engine::ui::Button> okButton;
    engine::Ref<engine::ui::Text> levelText;

    std::unique_ptr<engine::Component> clone() const override { return engine::Component::clone(); }

    void okButtonPressed();

protected:
    void awake() override;
    void onShow() override;
};

}  // namespace game
