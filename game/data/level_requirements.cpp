#include "game/data/level_requirements.h"

#include "game/data/hashtable_extenstion.h"

namespace game {

void LevelRequirements::Init(const engine::io::Hashtable& table) {
    *this = LevelRequirements{};
    // Only the four weapon figures are required; a mission without an energy cost is never startable.
    constexpr auto optional = HashtableExtenstion::Need::Optional;
    reqEnergy = HashtableExtenstion::GetIntEntry(table, "reqEnergy", optional);
    reqClip = HashtableExtenstion::GetIntEntry(table, "reqClip");
    reqZoom = HashtableExtenstion::GetIntEntry(table, "reqZoom");
    reqRange = HashtableExtenstion::GetIntEntry(table, "reqRange");
    reqDamage = HashtableExtenstion::GetIntEntry(table, "reqDamage");
    reqReloadTime = HashtableExtenstion::GetFloatEntry(table, "reqReloadTime", optional);
    reqStability = HashtableExtenstion::GetFloatEntry(table, "reqStability", optional);
}

}  // namespace game
