/*
 * Formats the chest's three counters as one line of text, in the order tasks, step, requirement.
 */
#include "game/progression/treasure_status.h"

namespace game::TreasureChest {

std::string TreasureStatus::toString() const {
    return "Completed Tasks : " + std::to_string(CurrentTasksCompleted) +
           " Current Reward Number : " + std::to_string(CurrentRewardNumber) +
           " Total Tasks : " + std::to_string(TotalTasksInReward);
}

}  // namespace game::TreasureChest
