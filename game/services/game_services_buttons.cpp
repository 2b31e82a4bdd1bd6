/*
 * Answers the main-menu game-service buttons: four of them share one internet check and do nothing
 * else. Sharing instead goes to whichever reward sink is current at that moment; with none, the
 * bonus is only logged, not kept for later.
 */
#include "game/services/game_services_buttons.h"

#include "engine/core/log.h"
#include "game/services/external_systems_handler.h"
#include "game/services/reward_sink.h"

namespace game {

namespace {

void probe() {
    ExternalSystemsHandler::Instance()->checkAndShowInternetPopup();
}

}  // namespace

void GameServicesButtons::showLeaderBoards() {
    probe();
}

void GameServicesButtons::submitLeaderboardScore() {
    probe();
}

void GameServicesButtons::showAchievementsUI() {
    probe();
}

void GameServicesButtons::unlockAchievement() {
    probe();
}

void GameServicesButtons::Share() {
    if (RewardSink* sink = RewardSink::current()) {
        sink->setMoney(kShareBonus);
    } else {
        engine::Log::warning("No one takes rewards yet; the sharing bonus was not paid");
    }
}

}  // namespace game
