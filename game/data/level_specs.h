#pragma once

#include <cstdint>
#include <optional>

#include "engine/io/plist_value.h"

namespace game {

/// Tuning of a mission's enemies.
struct LevelSpecs {
    /// Zombies a driving mission requires killed before the finish line counts.
    std::optional<std::int32_t> zombiesToKill;
    /// Hit points of the mission's criminals and zombies.
    std::optional<std::int32_t> criminalHp;

    /// Clears the specs and fills them from a record's "levelSpecs".
    void Init(const engine::io::Hashtable& table);
};

}  // namespace game
