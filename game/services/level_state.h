#pragma once

namespace game {

/// How a level went, for the standard analytics events; the game reports Won and Lost.
enum class LevelState {
    InProgress = 0,
    Won = 1,
    Lost = 2,
    Skip = 3,
    Quit = 4,
    AdStart = 5,
    RewardedAds = 6,
    Banner = 7,
    Intertitial = 8,
};

}  // namespace game
