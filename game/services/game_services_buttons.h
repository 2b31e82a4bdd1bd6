#pragma once

#include "engine/core/component.h"

namespace game {

/// Main-menu buttons of the game services. The leaderboard, achievement and score buttons run the
/// internet probe; Share() pays the sharing bonus.
class GameServicesButtons : public engine::Component {
public:
    /// Money paid by Share().
    static constexpr int kShareBonus = 1000;

    void showLeaderBoards();
    void submitLeaderboardScore();
    void showAchievementsUI();
    void unlockAchievement();
    /// Adds 1000 money.
    void Share();
};

}  // namespace game
