#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// One figure of the upgrade screen: the rifle's current figure with its bar, and the change the
/// previewed level would make with its bar and an arrow.
class UpgradesMenuUICell : public engine::Component {
public:
    ENGINE_CLONEABLE(UpgradesMenuUICell)

    engine::Ref<engine::ui::Text> original;
    engine::Ref<engine::ui::Text> upgraded;
    engine::Ref<engine::ui::Image> originalBar;
    engine::Ref<engine::ui::Image> upgradedBar;
    engine::Ref<engine::ui::Image> increasedUpperArrow;
    bool isMaxmimised = false;

    /// Shows or hides the preview: the change's text, its bar and the arrow.
    void setUpgradesActive(bool value);
};

}  // namespace game
