#pragma once

#include <string>
#include <string_view>

#include "engine/io/plist_value.h"

namespace game {

/// Progress of one mission.
enum class LevelLockState { Locked = 0, Unlocked = 1, Cleared = 2 };

/// The member name of a state ("Locked", "Unlocked", "Cleared"), as saved.
std::string_view levelLockStateName(LevelLockState state);

/// The saved progress of one mission, kept in the saved state's "levelStatus".
class LevelModel {
public:
    LevelLockState status = LevelLockState::Locked;
    /// The level number in decimal.
    std::string levelNumber;
    /// Star rating; written by the progression, never read back by game logic.
    std::string levelStars;

    /// The saved form: "status" (member name), "levelNumber", "levelStars", all text.
    engine::io::Hashtable ToHashTable() const;
    /// Reads the saved form. A missing or unknown status logs "Casting Failed" and throws DataError.
    void FromHash(const engine::io::Hashtable& table);
};

}  // namespace game
