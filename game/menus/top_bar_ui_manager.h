#pragma once

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

/// The main menu's top bar: the energy segments with the energy count and the time to the next point,
/// the player level with its progress, and the gold and money the player has.
class TopBarUiManager : public engine::Component {
public:
    /// One segment per energy point.
    std::vector<engine::Ref<engine::GameObject>> energyBars;
    engine::Ref<engine::ui::Image> levelProgressBar;
    engine::Ref<engine::ui::Text> levelNumber;
    engine::Ref<engine::ui::Text> goldLabel;
    engine::Ref<engine::ui::Text> moneyLabel;
    /// "7/10".
    engine::Ref<engine::ui::Text> energyCount;
    /// The time to the next energy point, "04:59"; "FULL" at full energy.
    engine::Ref<engine::ui::Text> energyTimer;

    /// Opens the game's own page in the store.
    void RateButtonPressed();

protected:
    void update() override;
};

}  // namespace game
