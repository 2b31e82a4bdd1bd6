#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/services/i_handler.h"

namespace game::QuorvanePackage {

/// The platform's game services: sign-in, the kill leaderboard, achievements and their screens.
/// Nothing here does anything until the hub has initialised it; nothing is queued for later.
class GameServicesHandler : public IHandler {
public:
    /// Hears whether the platform call succeeded.
    using Answer = std::function<void(bool success)>;

    /// The game's one leaderboard (a setting).
    static std::string DefaultLeaderboardId();

    /// Activates the services with their debug log off, marks the handler ready and signs in.
    void Initialise(ActionComplete actionComplete) override;

    /// Signs the local player in; `callComplete` (optional) hears the result, which is also raised as
    /// GameServicesUserStateChange.
    void SignInPlayGames(Answer callComplete);
    void AutoSignIn(Answer callComplete);
    bool IsPlayerSignIn() const;
    void ReportLeaderboardScore(std::int64_t score, const std::string& leaderboardId, Answer scoreReported);
    /// Reports the achievement as complete, whatever `progress` says.
    void ReportAchievementProgress(const std::string& achievmentId, double progress, Answer scoreReported);
    /// Shows that leaderboard, or the list of all leaderboards without an id.
    void ShowLeaderboardUi(const std::optional<std::string>& leaderboardId);
    /// Shows the achievements screen (the argument is not used).
    void ShowAchievementdUi(const std::optional<std::string>& leaderboardId);
    /// The signed-in player's name; empty while signed out or not ready.
    std::string GetLoggedInPlayerName() const;

    bool isReady() const { return m_isReady; }

private:
    bool m_isReady = false;
};

}  // namespace game::QuorvanePackage
