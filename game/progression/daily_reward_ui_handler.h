#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

/// A plainer daily-reward panel whose back button closes it.
class DailyRewardUIHandler : public engine::Component {
public:
    ENGINE_CLONEABLE(DailyRewardUIHandler)

    /// The panel the back button closes; the handler's own object when empty.
    engine::Ref<engine::GameObject> panel;

    void backButtonPressed();
};

}  // namespace game
