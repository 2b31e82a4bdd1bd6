/*
 * Forwards sign-in, scores and achievements to the platform's game services behind one readiness
 * flag, which Initialise() sets and nothing here clears. Until then requests return silently and
 * their callbacks are not run. Sign-in results go first to the caller's callback and then out as a
 * broadcast through QpEventsHandler.
 */
#include "game/services/game_services_handler.h"

#include <utility>

#include "engine/sdk/game_services.h"
#include "engine/sdk/services.h"
#include "game/services/qp_events_handler.h"

namespace game::QuorvanePackage {

std::string GameServicesHandler::DefaultLeaderboardId() {
    return engine::sdk::Services::settings().gameServices.leaderboardId;
}

void GameServicesHandler::Initialise(ActionComplete) {
    engine::sdk::Services::gameServices().activate(false);
    // Must be set before the sign-in below, which returns at once while the flag is false.
    m_isReady = true;
    SignInPlayGames({});
}

void GameServicesHandler::SignInPlayGames(Answer callComplete) {
    if (!m_isReady) {
        return;
    }
    engine::sdk::Services::gameServices().authenticate(
        [callComplete = std::move(callComplete)](bool success) {
            // The callback is optional: Initialise() passes an empty one, and calling an empty
            // std::function would throw.
            if (callComplete) {
                callComplete(success);
            }
            // Raised for a failed sign-in too, with false as its argument.
            QpEventsHandler::FireEvent(QuorvanePackageEvents::GameServicesUserStateChange, success);
        });
}

void GameServicesHandler::AutoSignIn(Answer callComplete) {
    SignInPlayGames(std::move(callComplete));
}

bool GameServicesHandler::IsPlayerSignIn() const {
    return m_isReady && engine::sdk::Services::gameServices().isAuthenticated();
}

void GameServicesHandler::ReportLeaderboardScore(std::int64_t score, const std::string& leaderboardId,
                                                 Answer scoreReported) {
    if (!m_isReady) {
        return;
    }
    engine::sdk::Services::gameServices().reportScore(leaderboardId, score, std::move(scoreReported));
}

// The progress argument is unnamed because it is ignored: a call with 25.0 still sends 100.0.
void GameServicesHandler::ReportAchievementProgress(const std::string& achievmentId, double,
                                                    Answer scoreReported) {
    if (!m_isReady) {
        return;
    }
    engine::sdk::Services::gameServices().reportAchievement(achievmentId, 100.0, std::move(scoreReported));
}

void GameServicesHandler::ShowLeaderboardUi(const std::optional<std::string>& leaderboardId) {
    if (!m_isReady) {
        return;
    }
    engine::sdk::Services::gameServices().showLeaderboard(leaderboardId);
}

void GameServicesHandler::ShowAchievementdUi(const std::optional<std::string>&) {
    if (!m_isReady) {
        return;
    }
    engine::sdk::Services::gameServices().showAchievements();
}

std::string GameServicesHandler::GetLoggedInPlayerName() const {
    return m_isReady ? engine::sdk::Services::gameServices().playerName() : std::string();
}

}  // namespace game::QuorvanePackage
