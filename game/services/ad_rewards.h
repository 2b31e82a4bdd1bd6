#pragma once

#include <functional>
#include <string>

namespace game {

/// The rewarded-ad offers of the menus and the mission screens. Each checks that a rewarded ad is
/// available first; without one it tells the player so (or makes no offer).
class AdRewards {
public:
    /// Shows an info popup with a heading and a message.
    using ShowInfo = std::function<void(const std::string& heading, const std::string& message)>;

    static constexpr int kFreeMoney = 100;
    static constexpr int kEarnedGold = 1;
    static constexpr int kEarnedEnergy = 1;

    /// Free money: 100 money once the reward is earned; without an ad "SORRY", "No Ads Available".
    static void FreeMoney(const ShowInfo& showInfo);
    /// Earn gold: 1 gold once the reward is earned; without an ad "SORRY", "No Ads Available".
    static void EarnGold(const ShowInfo& showInfo);
    /// Energy popup: 1 energy as soon as the ad starts, with "GOOD", "You have earned one energy
    /// points!"; without an ad "SORRY", "No Ads Available Right Now".
    static void EnergyForAd(const ShowInfo& showInfo);
    /// One-time pass into a mission the rifle is too weak for: the mission starts once the reward is
    /// earned; without an ad the requirements popup is shown instead.
    static void MissionPass(std::function<void()> startMission,
                            const std::function<void()>& showRequirements);
    /// Double reward: shows the ad and doubles the total as soon as it starts; returns false, doing
    /// nothing, when no ad is available (the offer is then not made).
    static bool DoubleReward(const std::function<void()>& doubleTotal);
};

}  // namespace game
