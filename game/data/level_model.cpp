/*
 * Converts a mission's saved progress to and from a hashtable of texts. The kStates table serves
 * both directions, so a state written by ToHashTable is found again by FromHash. Reading is strict
 * about the status but lenient about number and stars, which become empty text when missing.
 */
#include "game/data/level_model.h"

#include <array>

#include "engine/core/log.h"
#include "game/data/data_error.h"
#include "game/data/hashtable_extenstion.h"

namespace game {

namespace {

// A new lock state needs a row here; otherwise it would be saved as "Locked".
constexpr std::array<std::pair<LevelLockState, std::string_view>, 3> kStates = {{
    {LevelLockState::Locked, "Locked"},
    {LevelLockState::Unlocked, "Unlocked"},
    {LevelLockState::Cleared, "Cleared"},
}};

}  // namespace

std::string_view levelLockStateName(LevelLockState state) {
    for (const auto& [member, name] : kStates) {
        if (member == state) {
            return name;
        }
    }
    // Reached only for a value outside the table.
    return "Locked";
}

engine::io::Hashtable LevelModel::ToHashTable() const {
    return engine::io::makeHashtable({{"status", std::string(levelLockStateName(status))},
                                      {"levelNumber", levelNumber},
                                      {"levelStars", levelStars}});
}

// The status is settled before the other fields, so a missing or unknown one throws with the model
// unchanged.
void LevelModel::FromHash(const engine::io::Hashtable& table) {
    std::optional<std::string> statusText;
    try {
        statusText = HashtableExtenstion::GetNullableEntry<std::string>(table, "status");
    } catch (const DataError&) {
        // A status of another kind than text is as unreadable as a text that names no state.
        engine::Log::error("Casting Failed");
        throw;
    }
    bool found = false;
    if (statusText) {
        // Both "Unlocked" and "1" give Unlocked. Letter case counts, so "unlocked" matches no row
        // and is refused below.
        for (const auto& [member, name] : kStates) {
            // A member's number reads as that member too.
            if (*statusText == name || *statusText == std::to_string(static_cast<int>(member))) {
                status = member;
                found = true;
            }
        }
    }
    if (!found) {
        engine::Log::error("Casting Failed");
        throw DataError(DataError::Kind::Format,
                        "Level status \"" + statusText.value_or(std::string()) + "\" is not a lock state");
    }
    levelNumber =
        HashtableExtenstion::GetNullableEntry<std::string>(table, "levelNumber").value_or(std::string());
    levelStars =
        HashtableExtenstion::GetNullableEntry<std::string>(table, "levelStars").value_or(std::string());
}

}  // namespace game
