#pragma once

#include "engine/ui/button.h"

namespace game {

/// A button of the menus whose look hooks are left to the screens that need them; by itself it looks
/// and acts like a plain button.
class CustomButton : public engine::ui::Button {
public:
    ENGINE_CLONEABLE(CustomButton)

    virtual void SetEnabled() {}
    virtual void SetDisabled() {}
    virtual void Highlight() {}
};

}  // namespace game
