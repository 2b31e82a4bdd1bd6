#pragma once

#include <cstdint>
#include <string>

namespace game::TreasureChest {

/// The chest's counters at one moment.
struct TreasureStatus {
    std::int32_t CurrentTasksCompleted = 0;
    std::int32_t CurrentRewardNumber = 0;
    std::int32_t TotalTasksInReward = 0;

    TreasureStatus() = default;
    TreasureStatus(std::int32_t completed, std::int32_t rewardNumber, std::int32_t total)
        : CurrentTasksCompleted(completed), CurrentRewardNumber(rewardNumber), TotalTasksInReward(total) {}

    /// "Completed Tasks : 3 Current Reward Number : 0 Total Tasks : 3".
    std::string toString() const;

    bool operator==(const TreasureStatus&) const = default;
};

}  // namespace game::TreasureChest
