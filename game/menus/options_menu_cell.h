#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

/// One yes/no row of the options popup.
class OptionsMenuCell : public engine::Component {
public:
    engine::Ref<engine::ui::Button> yesButton;
    engine::Ref<engine::ui::Button> noButton;
};

}  // namespace game
