/*
 * Reads what a mission opens, after a reset; a missing entry stays empty without a warning, while
 * one that is not text throws.
 */
#include "game/data/level_unlocks.h"

#include "game/data/hashtable_extenstion.h"

namespace game {

void LevelUnlocks::Init(const engine::io::Hashtable& table) {
    *this = LevelUnlocks{};
    constexpr auto optional = HashtableExtenstion::Need::Optional;
    gunToUnlock = HashtableExtenstion::GetNullableEntry<std::string>(table, "gunToUnlock", optional);
    levelToUnlock = HashtableExtenstion::GetNullableEntry<std::string>(table, "levelToUnlock", optional);
}

}  // namespace game
