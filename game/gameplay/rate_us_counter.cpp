/*
 * Keeps the count of eligible wins in the stored preferences, so it carries on from one run to the
 * next.
 */
#include "game/gameplay/rate_us_counter.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/preferences.h"

namespace game {

bool RateUsCounter::countEligibleWin() {
    engine::io::Preferences& preferences = engine::io::Preferences::shared();
    if (preferences.hasKey(kCountKey) && preferences.getInt(kCountKey) == 2) {
        if (!preferences.hasKey(kNeverKey)) {
            preferences.setInt(kNeverKey, 0);
        }
        // The count restarts even when the never-show flag suppresses the popup, so a stored 2
        // becomes 0 either way.
        preferences.setInt(kCountKey, 0);
        return preferences.getInt(kNeverKey) == 0;
    }
    const int count = preferences.hasKey(kCountKey) ? preferences.getInt(kCountKey) + 1 : 1;
    preferences.setInt(kCountKey, count);
    engine::Log::debug(fmt::format("Rate Us {}", count));
    return false;
}

}  // namespace game
