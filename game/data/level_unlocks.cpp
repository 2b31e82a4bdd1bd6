/*
 * Starts from a default-constructed value, so keys set by an earlier record do not survive into
 * this one.
 */
#include "game/data/level_unlocks.h"

#include "game/data/hashtable_extenstion.h"

namespace game {

void LevelUnlocks::Init(const engine::io::Hashtable& table) {
    *this = LevelUnlocks{};
    gunToUnlock = HashtableExtenstion::GetNullableEntry<std::string>(table, "gunToUnlock");
    levelToUnlock = HashtableExtenstion::GetNullableEntry<std::string>(table, "levelToUnlock");
}

}  // namespace game
