/*
 * Reads a mission's enemy figures from a cleared state; missing ones stay empty with a warning.
 */
#include "game/data/level_specs.h"

#include "game/data/hashtable_extenstion.h"

namespace game {

void LevelSpecs::Init(const engine::io::Hashtable& table) {
    *this = LevelSpecs{};
    zombiesToKill = HashtableExtenstion::GetIntEntry(table, "zombiesToKill");
    criminalHp = HashtableExtenstion::GetIntEntry(table, "criminalHp");
}

}  // namespace game
