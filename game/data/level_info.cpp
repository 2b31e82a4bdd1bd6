/*
 * Fills a mission's descriptive data from its "levelInfo" table, starting from a full reset so
 * nothing of an earlier record survives. The reset also clears region, level and key, so LevelMeta
 * has to set those after Init.
 */
#include "game/data/level_info.h"

#include "game/data/hashtable_extenstion.h"
#include "game/data/level_type_enum_extension.h"

namespace game {

void LevelInfo::Init(const engine::io::Hashtable& table) {
    *this = LevelInfo{};
    // A missing text becomes empty after a warning, but an entry of another kind throws.
    auto text = [&](std::string_view key) {
        return HashtableExtenstion::GetNullableEntry<std::string>(table, key).value_or(std::string());
    };
    // The flags are false when absent; the texts are expected in every record.
    constexpr auto optional = HashtableExtenstion::Need::Optional;
    isCarLevel = HashtableExtenstion::GetBooleanEntry(table, "isCarLevel", optional);
    isNightMission = HashtableExtenstion::GetBooleanEntry(table, "isNightMission", optional);
    isTutorialLevel = HashtableExtenstion::GetBooleanEntry(table, "isTutorialLevel", optional);
    levelName = text("levelName");
    levelUnlockedMessage = text("levelUnlockedMessage");
    levelDescription = text("levelDescription");
    levelEndMessage = text("levelEndMessage");
    levelObjective = text("levelObjective");
    // A missing or misspelled type does not fail: it gives MainMissions.
    levelType = LevelTypeEnumExtension::GetEnumFromString(text("levelType"));
}

}  // namespace game
