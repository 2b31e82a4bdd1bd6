/*
 * Turns the structs of daily rewards and the treasure chest into JSON and, for a calendar step,
 * back again. Both specialise the registry's codec template, so the registry picks them by field
 * type. A step hands each member on to the codec of that member's own type, which does the
 * checking and reports bad values by throwing. The chest status has no write, because its numbers
 * are computed by the chest's controller.
 */
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/value_codec.h"
#include "game/progression/rewards_meta.h"
#include "game/progression/treasure_status.h"

// How the daily rewards' calendar steps and the treasure chest's status cross the component registry.

namespace engine::content {

/// A calendar step is written as {"rewardName": "Coins", "rewardAmount": 100, "rewardSprite": "...",
/// "isClaimed": "UNCLAIMED", "dailyRewardType": "Money"}; keys left out keep their defaults.
template <>
struct ValueCodec<game::RewardMetaAttribute> {
    static std::string typeName(const ComponentRegistry&) { return "reward step"; }
    static nlohmann::json read(const game::RewardMetaAttribute& step, const FieldContext& context) {
        return {{"rewardName", step.rewardName},
                {"rewardAmount", step.rewardAmount},
                {"rewardSprite", step.rewardSprite},
                {"isClaimed", ValueCodec<game::DailyRewardState>::read(step.isClaimed, context)},
                {"dailyRewardType", ValueCodec<game::DailyRewardType>::read(step.dailyRewardType, context)}};
    }
    // Fills a copy that starts from the present value of the target, so keys left out keep what
    // the target already holds, and a throw at any key leaves the target untouched. A null or an
    // array is refused before any key is looked at.
    static void write(game::RewardMetaAttribute& out, const nlohmann::json& j, const FieldContext& context) {
        if (!j.is_object()) {
            throwExpected("reward step object", j);
        }
        game::RewardMetaAttribute step = out;
        for (const auto& [key, value] : j.items()) {
            try {
                if (key == "rewardName") {
                    ValueCodec<std::string>::write(step.rewardName, value, context);
                } else if (key == "rewardAmount") {
                    ValueCodec<std::int32_t>::write(step.rewardAmount, value, context);
                } else if (key == "rewardSprite") {
                    ValueCodec<std::string>::write(step.rewardSprite, value, context);
                } else if (key == "isClaimed") {
                    ValueCodec<game::DailyRewardState>::write(step.isClaimed, value, context);
                } else if (key == "dailyRewardType") {
                    ValueCodec<game::DailyRewardType>::write(step.dailyRewardType, value, context);
                } else {
                    // Thrown inside the try, so the handler below adds the key's name to it as
                    // well.
                    throw ValueError{"", "unknown key of a reward step"};
                }
            } catch (ValueError& e) {
                // The path grows from the inside out: an unknown key "foo" starts with an empty
                // path and leaves as ".foo", and a caller can put its own part in front.
                e.where = "." + key + e.where;
                throw;
            }
        }
        out = step;
    }
};

/// The chest's status, read only, as {"CurrentTasksCompleted": 3, "CurrentRewardNumber": 0,
/// "TotalTasksInReward": 3}.
template <>
struct ValueCodec<game::TreasureChest::TreasureStatus> {
    static std::string typeName(const ComponentRegistry&) { return "chest status"; }
    static nlohmann::json read(const game::TreasureChest::TreasureStatus& status, const FieldContext&) {
        return {{"CurrentTasksCompleted", status.CurrentTasksCompleted},
                {"CurrentRewardNumber", status.CurrentRewardNumber},
                {"TotalTasksInReward", status.TotalTasksInReward}};
    }
};

}  // namespace engine::content
