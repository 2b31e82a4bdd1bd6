/*
 * Reads a mission's payouts after clearing the old ones. A missing reward stays empty with a
 * warning, which keeps it distinct from a reward of "0".
 */
#include "game/data/level_rewards.h"

#include "game/data/hashtable_extenstion.h"

namespace game {

void LevelRewards::Init(const engine::io::Hashtable& table) {
    *this = LevelRewards{};
    headShotReward = HashtableExtenstion::GetIntEntry(table, "headShotReward");
    levelMoneyReward = HashtableExtenstion::GetIntEntry(table, "levelMoneyReward");
    levelXpReward = HashtableExtenstion::GetIntEntry(table, "levelXpReward");
    levelGoldReward = HashtableExtenstion::GetIntEntry(table, "levelGoldReward");
}

}  // namespace game
