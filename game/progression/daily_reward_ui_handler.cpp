/*
 * Deactivates the panel instead of destroying it, so it can be reopened.
 */
#include "game/progression/daily_reward_ui_handler.h"

namespace game {

void DailyRewardUIHandler::backButtonPressed() {
    engine::GameObject* target = panel ? panel.get() : &gameObject();
    target->setActive(false);
}

}  // namespace game
