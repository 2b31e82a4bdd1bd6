#pragma once

#include <string_view>

namespace game {

/// Counts the wins that may ask the player to rate the game, in the stored preference "RateUsPopUP":
/// the first two eligible wins count 1 and 2, the third asks (unless "NeverShowRateUsPopUp" is set)
/// and starts the count again.
class RateUsCounter {
public:
    static constexpr std::string_view kCountKey = "RateUsPopUP";
    static constexpr std::string_view kNeverKey = "NeverShowRateUsPopUp";

    /// Counts one eligible win; true when the rate-us popup is to be shown now.
    static bool countEligibleWin();
};

}  // namespace game
