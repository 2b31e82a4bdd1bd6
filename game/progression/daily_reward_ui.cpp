/*
 * Shows one calendar cell according to its state and passes a press on to the live panel. The
 * owner must set the state before calling Initilize(), which reads it for the mark and the
 * background colour. Clickability is a separate argument, so an unclaimed cell can still be
 * disabled.
 */
#include "game/progression/daily_reward_ui.h"

#include "game/progression/daily_reward_user_interface.h"

namespace game {

engine::ui::Button* DailyRewardUI::button() const {
    return getComponentInChildren<engine::ui::Button>(true);
}

void DailyRewardUI::Initilize(bool interactable) {
    btn_claim = button();
    if (engine::ui::Button* claim = btn_claim.get()) {
        // Initilize() runs again on a cell once its step is paid, and without the clearing each
        // run would add another Claim handler.
        claim->onClick.clear();
        engine::Ref<DailyRewardUI> self(this);
        claim->onClick.add([self] {
            if (DailyRewardUI* cell = self.get()) {
                cell->Claim();
            }
        });
        claim->setInteractable(interactable);
    }
    if (engine::GameObject* glow = glowObject.get()) {
        glow->setActive(interactable);
    }
    if (engine::GameObject* mark = claimedMark.get()) {
        mark->setActive(state == DailyRewardState::CLAIMED);
    }
    if (engine::ui::Image* background = imageRewardBackground.get()) {
        background->setColor(state == DailyRewardState::CLAIMED     ? colorClaim
                             : state == DailyRewardState::UNCLAIMED ? colorUnclaimed
                                                                    : colorUnclaimedUnavailable);
    }
}

// Sends no step along: the panel pays its own current step, whichever cell was pressed.
void DailyRewardUI::Claim() {
    if (DailyRewardUserInterface* panel = DailyRewardUserInterface::instence.get()) {
        panel->ClaimReward();
    }
}

}  // namespace game
