#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// One stat row of the arsenal: the current figure's bar over the fully upgraded figure's bar, and the
/// two figures as text.
class ArsenalCell : public engine::Component {
public:
    ENGINE_CLONEABLE(ArsenalCell)

    /// Fill of the current figure.
    engine::Ref<engine::ui::Image> progressBar;
    /// Fill of the fully upgraded figure.
    engine::Ref<engine::ui::Image> incProgressBar;
    engine::Ref<engine::ui::Text> text;
};

}  // namespace game
