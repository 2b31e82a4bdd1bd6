/*
 * Connects rewarded videos to what the player gets for them. Each entry point first checks that
 * the hub's ads handler has a video ready and otherwise turns the request down, by a message, a
 * fallback call or a false result. Money, gold and energy go through the current RewardSink, while
 * missions and doubled totals go through functions passed in by the caller.
 */
#include "game/services/ad_rewards.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/services/ads_handler.h"
#include "game/services/game_factory.h"
#include "game/services/reward_sink.h"

namespace game {

namespace {

// Null while there is no hub; rewardedAdAvailable treats that as no ad.
QuorvanePackage::AdsHandler* ads() {
    QuorvanePackage::GameFactory* hub = QuorvanePackage::GameFactory::Instance();
    return hub != nullptr ? hub->AdsHandler() : nullptr;
}

bool rewardedAdAvailable() {
    QuorvanePackage::AdsHandler* handler = ads();
    return handler != nullptr && handler->IsRewardedVideoAvailable();
}

// May return null after logging, so callers test the result before granting.
RewardSink* sink(std::string_view reward) {
    RewardSink* target = RewardSink::current();
    if (target == nullptr) {
        engine::Log::warning(fmt::format("No one takes ad rewards yet; {} was not granted", reward));
    }
    return target;
}

}  // namespace

void AdRewards::FreeMoney(const ShowInfo& showInfo) {
    if (!rewardedAdAvailable()) {
        showInfo("SORRY", "No Ads Available");
        return;
    }
    // ads() is used without a null check because rewardedAdAvailable has just confirmed the
    // handler. The sink is looked up inside the callback, so it is the one current when the video
    // reports its result.
    ads()->ShowRewardedVideo([](bool earned) {
        if (earned) {
            if (RewardSink* target = sink("free money")) {
                target->setMoney(kFreeMoney);
            }
        }
    });
}

void AdRewards::EarnGold(const ShowInfo& showInfo) {
    if (!rewardedAdAvailable()) {
        showInfo("SORRY", "No Ads Available");
        return;
    }
    ads()->ShowRewardedVideo([](bool earned) {
        if (earned) {
            if (RewardSink* target = sink("gold")) {
                target->setGold(kEarnedGold);
            }
        }
    });
}

void AdRewards::EnergyForAd(const ShowInfo& showInfo) {
    if (!rewardedAdAvailable()) {
        showInfo("SORRY", "No Ads Available Right Now");
        return;
    }
    ads()->ShowRewardedVideo({});
    if (RewardSink* target = sink("energy")) {
        target->changeEnergy(kEarnedEnergy);
    }
    showInfo("GOOD", "You have earned one energy points!");
}

void AdRewards::MissionPass(std::function<void()> startMission,
                            const std::function<void()>& showRequirements) {
    if (!rewardedAdAvailable()) {
        showRequirements();
        return;
    }
    // startMission is moved into the callback because that may run after this function returns;
    // showRequirements is called only before returning, so a reference is enough.
    ads()->ShowRewardedVideo([startMission = std::move(startMission)](bool earned) {
        if (earned && startMission) {
            startMission();
        }
    });
}

// False means no video was available and doubleTotal was not called.
bool AdRewards::DoubleReward(const std::function<void()>& doubleTotal) {
    if (!rewardedAdAvailable()) {
        return false;
    }
    ads()->ShowRewardedVideo({});
    doubleTotal();
    return true;
}

}  // namespace game
