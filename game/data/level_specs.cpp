/*
 * Reads a mission's enemy tuning after a reset; a missing figure stays empty, without a warning,
 * instead of becoming 0.
 */
#include "game/data/level_specs.h"

#include "game/data/hashtable_extenstion.h"

namespace game {

void LevelSpecs::Init(const engine::io::Hashtable& table) {
    *this = LevelSpecs{};
    constexpr auto optional = HashtableExtenstion::Need::Optional;
    zombiesToKill = HashtableExtenstion::GetIntEntry(table, "zombiesToKill", optional);
    criminalHp = HashtableExtenstion::GetIntEntry(table, "criminalHp", optional);
}

}  // namespace game
