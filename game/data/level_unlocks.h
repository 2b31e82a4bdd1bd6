#pragma once

#include <optional>
#include <string>

#include "engine/io/plist_value.h"

namespace game {

/// What clearing a mission makes available.
struct LevelUnlocks {
    /// Key of a weapon made available.
    std::optional<std::string> gunToUnlock;
    /// Key of a mission made available.
    std::optional<std::string> levelToUnlock;

    /// Clears the unlocks and fills them from a record's "levelUnlocks".
    void Init(const engine::io::Hashtable& table);
};

}  // namespace game
