#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// One figure of a car: its bar and its text.
class VehicleCell : public engine::Component {
public:
    ENGINE_CLONEABLE(VehicleCell)

    engine::Ref<engine::ui::Image> progressBar;
    engine::Ref<engine::ui::Text> text;
};

}  // namespace game
