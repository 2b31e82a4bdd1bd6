#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine::sdk {

/// A game services SDK: the local user's sign-in, leaderboards and achievements, and their screens.
/// Answers come on the main thread; a missing callback is allowed.
class GameServices {
public:
    using Answer = std::function<void(bool success)>;

    virtual ~GameServices() = default;

    /// Makes the services ready for use, with their debug log on or off.
    virtual void activate(bool debugLog) = 0;
    virtual void authenticate(Answer done) = 0;
    virtual bool isAuthenticated() const = 0;
    /// The signed-in player's name; empty while signed out.
    virtual std::string playerName() const = 0;
    virtual void reportScore(const std::string& leaderboardId, std::int64_t score, Answer done) = 0;
    /// Reports an achievement's progress in percent (100 unlocks it).
    virtual void reportAchievement(const std::string& achievementId, double percent, Answer done) = 0;
    /// Shows one leaderboard, or the list of all leaderboards when no id is given.
    virtual void showLeaderboard(std::optional<std::string> leaderboardId) = 0;
    virtual void showAchievements() = 0;
};

}  // namespace engine::sdk
