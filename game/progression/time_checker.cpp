/*
 * Decides at start whether the daily reward is offered, by comparing the stored time of the last
 * showing with the clock. While the stored day is 0 that comparison is skipped; later, start hides
 * the panels and stops if too little time has passed. Otherwise a routine shows the claim panel if
 * a step is left and, after a wait, sets up the rewards display.
 */
#include "game/progression/time_checker.h"

#include <chrono>
#include <string>

#include "engine/core/game_object.h"
#include "engine/io/preferences.h"
#include "engine/tween/transform_tweens.h"
#include "game/progression/daily_reward_user_interface.h"
#include "game/progression/date_time_text.h"

namespace game {

using engine::WallClock;

std::optional<double> TimeChecker::secondsSinceLastShow() {
    const engine::io::Preferences& preferences = engine::io::Preferences::shared();
    if (!preferences.hasKey(kLastRewardShowKey)) {
        return std::nullopt;
    }
    const engine::SystemTime now = WallClock::utcNow();
    const std::optional<engine::CivilTime> shown =
        DateTimeText::parse(preferences.getString(kLastRewardShowKey), WallClock::toLocal(now));
    if (!shown) {
        return std::nullopt;
    }
    // Negative when the stored time lies ahead of the clock; start then treats the showing as
    // recent and offers nothing.
    return std::chrono::duration<double>(now - WallClock::fromLocal(*shown)).count();
}

void TimeChecker::storeLastShowNow() {
    engine::io::Preferences::shared().setString(
        kLastRewardShowKey, DateTimeText::formatLocaleDefault(WallClock::toLocal(WallClock::utcNow())));
}

void TimeChecker::start() {
    if (engine::io::Preferences::shared().getInt(kCurrentDayKey, 0) != 0) {
        DailyRewardUserInterface* panel = dailyRewardUserInterface.get();
        if (panel != nullptr) {
            panel->hidePanels();
        }
        // An absent or unreadable last showing counts as long past: the panel is offered.
        const std::optional<double> seconds = secondsSinceLastShow();
        // The limit itself still counts as too soon: with a duration of 60, 60.0 seconds stops
        // here and 60.1 goes on.
        if (seconds && *seconds <= static_cast<double>(rewardShowDayDuration)) {
            return;
        }
    }
    startRoutine(showDailyReward());
}

engine::Routine TimeChecker::showDailyReward() {
    DailyRewardUserInterface* panel = dailyRewardUserInterface.get();
    if (panel != nullptr && panel->dailyRewards &&
        RewardDay < static_cast<std::int32_t>(panel->dailyRewards->rewardMetas.size())) {
        // The time is stored only when the claim panel is shown; with 7 steps and RewardDay at 7
        // it stays as it was.
        storeLastShowNow();
        panel->showClaimPanel(kShowSeconds);
    }
    co_await engine::WaitForSeconds{kShowSeconds};
    // The panel may be destroyed during the wait, so it is fetched again instead of reusing the
    // earlier pointer.
    if (DailyRewardUserInterface* live = dailyRewardUserInterface.get()) {
        live->InitializeDailyRewardsUI();
    }
}

void TimeChecker::Resetting() {
    // Day 0 makes the next start skip the time check, whatever time is stored.
    engine::io::Preferences::shared().setInt(kCurrentDayKey, 0);
    storeLastShowNow();
}

}  // namespace game
