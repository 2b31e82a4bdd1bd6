/*
 * Reads a mission's payouts from its "levelRewards" table after clearing the old ones. A missing
 * payout stays empty without a warning, which callers can tell apart from a stored 0.
 */
#include "game/data/level_rewards.h"

#include "game/data/hashtable_extenstion.h"

namespace game {

void LevelRewards::Init(const engine::io::Hashtable& table) {
    *this = LevelRewards{};
    constexpr auto optional = HashtableExtenstion::Need::Optional;
    headShotReward = HashtableExtenstion::GetIntEntry(table, "headShotReward", optional);
    levelMoneyReward = HashtableExtenstion::GetIntEntry(table, "levelMoneyReward", optional);
    levelXpReward = HashtableExtenstion::GetIntEntry(table, "levelXpReward", optional);
    levelGoldReward = HashtableExtenstion::GetIntEntry(table, "levelGoldReward", optional);
}

}  // namespace game
