#pragma once

#include <cstdint>
#include <optional>

#include "engine/io/plist_value.h"

namespace game {

/// What clearing a mission pays.
struct LevelRewards {
    /// Bonus per head shot.
    std::optional<std::int32_t> headShotReward;
    std::optional<std::int32_t> levelMoneyReward;
    std::optional<std::int32_t> levelXpReward;
    std::optional<std::int32_t> levelGoldReward;

    /// Clears the rewards and fills them from a record's "levelRewards".
    void Init(const engine::io::Hashtable& table);
};

}  // namespace game
