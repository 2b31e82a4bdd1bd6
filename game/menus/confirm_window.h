#pragma once

#include <memory>

#include "engine/ui/menu_screen.h"

namespace game {

/// The confirmation window of the menus: a screen that is only shown and hidden; its buttons are wired
/// by the screen that opens it.
class ConfirmWindow : public engine::ui::MenuScreen {
public:
    std::unique_ptr<engine::Component> clone() const override { return engine::Component::clone(); }
};

}  // namespace game
