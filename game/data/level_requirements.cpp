/*
 * Reads a mission's energy cost and recommended weapon figures, resetting them all first.
 */
#include "game/data/level_requirements.h"

#include "game/data/hashtable_extenstion.h"

namespace game {

void LevelRequirements::Init(const engine::io::Hashtable& table) {
    *this = LevelRequirements{};
    // A missing integer stays empty instead of becoming 0, so LevelMeta can reject a record
    // without a clip, zoom, range or damage figure; energy is not checked there.
    reqEnergy = HashtableExtenstion::GetIntEntry(table, "reqEnergy");
    reqClip = HashtableExtenstion::GetIntEntry(table, "reqClip");
    reqZoom = HashtableExtenstion::GetIntEntry(table, "reqZoom");
    reqRange = HashtableExtenstion::GetIntEntry(table, "reqRange");
    reqDamage = HashtableExtenstion::GetIntEntry(table, "reqDamage");
    reqReloadTime = HashtableExtenstion::GetFloatEntry(table, "reqReloadTime");
    reqStability = HashtableExtenstion::GetFloatEntry(table, "reqStability");
}

}  // namespace game
