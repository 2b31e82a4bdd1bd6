#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include "engine/io/plist_value.h"

namespace game {

/// What starting a mission costs in energy, and the weapon figures it recommends.
struct LevelRequirements {
    /// Energy a start costs; a mission without it can never be started.
    std::optional<std::int32_t> reqEnergy;
    std::optional<std::int32_t> reqClip;
    std::optional<std::int32_t> reqZoom;
    std::optional<std::int32_t> reqRange;
    std::optional<std::int32_t> reqDamage;
    /// NaN when the record has none.
    float reqReloadTime = std::numeric_limits<float>::quiet_NaN();
    /// NaN when the record has none.
    float reqStability = std::numeric_limits<float>::quiet_NaN();

    /// Clears the requirements and fills them from a record's "levelRequirements".
    void Init(const engine::io::Hashtable& table);
};

}  // namespace game
