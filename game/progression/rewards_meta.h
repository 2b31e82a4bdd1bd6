#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace game {

/// How far a daily-reward step has come.
enum class DailyRewardState { UNCLAIMED = 0, UNCLAIMED_UNAVAILABLE = 1, CLAIMED = 2 };

/// What a daily-reward step pays.
enum class DailyRewardType { Gold = 0, Money = 1 };

/// One step of the daily-reward calendar.
struct RewardMetaAttribute {
    std::string rewardName = "Coins";
    std::int32_t rewardAmount = 1;
    /// Picture path of the reward.
    std::string rewardSprite;
    DailyRewardState isClaimed = DailyRewardState::UNCLAIMED;
    DailyRewardType dailyRewardType = DailyRewardType::Gold;

    bool operator==(const RewardMetaAttribute&) const = default;
};

/// The daily-reward calendar of the menu panel: its steps in order (step 0 is day 1), set on the scene.
class RewardsMeta : public engine::Component {
public:
    ENGINE_CLONEABLE(RewardsMeta)

    std::vector<RewardMetaAttribute> rewardMetas;
};

}  // namespace game
