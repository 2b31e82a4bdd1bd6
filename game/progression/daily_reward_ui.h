#pragma once

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/progression/rewards_meta.h"

namespace game {

/// One step cell of the daily-reward calendar: day, reward, picture, and a claim button that only the
/// current step's cell offers.
class DailyRewardUI : public engine::Component {
public:
    DailyRewardState state = DailyRewardState::UNCLAIMED;
    engine::Ref<engine::ui::Text> textDay;
    engine::Ref<engine::ui::Text> textReward;
    engine::Ref<engine::ui::Image> imageRewardBackground;
    engine::Ref<engine::ui::Image> imageReward;
    /// Marks the current step's cell.
    engine::Ref<engine::GameObject> imgCurrentDay;
    engine::Color colorClaim = engine::Color::white();
    engine::Color colorUnclaimed = engine::Color::white();
    engine::Color colorUnclaimedUnavailable = engine::Color::white();
    engine::Ref<engine::GameObject> glowObject;
    /// Shown on a step that has been claimed.
    engine::Ref<engine::GameObject> claimedMark;

    /// Wires the cell's button to Claim and makes it clickable or not; the glow shows only when it is.
    void Initilize(bool interactable);
    /// Claims the current step on the live panel.
    void Claim();
    /// The cell's button (the first one on or under the cell).
    engine::ui::Button* button() const;

private:
    engine::Ref<engine::ui::Button> btn_claim;
};

}  // namespace game
