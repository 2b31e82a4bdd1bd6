#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/clock.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace game {

class DailyRewardUserInterface;

/// Decides when the daily-reward claim panel opens: at the first start, and then whenever more than
/// `rewardShowDayDuration` seconds have passed since the last showing or claim. It checks once, when
/// the panel starts.
class TimeChecker : public engine::Component {
public:
    static constexpr const char* kCurrentDayKey = "CurrentDay";
    static constexpr const char* kLastRewardShowKey = "LastRewardShow";
    /// Seconds the claim panel's picture takes to grow, and the wait before the cells are built.
    static constexpr float kShowSeconds = 0.5f;

    /// Seconds that must pass between two showings.
    std::int32_t rewardShowDayDuration = 10;
    /// Spare date.
    engine::SystemTime currentDay{};
    /// The panel controller on the same object.
    engine::Ref<DailyRewardUserInterface> dailyRewardUserInterface;
    /// Index of the next step to claim.
    std::int32_t RewardDay = 0;

    /// Debug reset: the calendar back to its first step, shown now.
    void Resetting();

    /// Seconds since the stored "LastRewardShow"; nothing when it is absent or unreadable.
    static std::optional<double> secondsSinceLastShow();
    /// Stores now as "LastRewardShow" in the device locale's default form.
    static void storeLastShowNow();

protected:
    void start() override;

private:
    engine::Routine showDailyReward();
};

}  // namespace game
