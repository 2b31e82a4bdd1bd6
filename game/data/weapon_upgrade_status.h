#pragma once

#include <cstdint>

namespace game {

/// The bought level of each upgradeable part of one weapon (0 = none). Night vision and silencer
/// belong to no upgrade type: they are saved with the others but never raised.
struct WeaponUpgradeStatus {
    std::int32_t nightVision = 0;
    std::int32_t ammoUpgrade = 0;
    std::int32_t clipUpgrade = 0;
    std::int32_t silencerUpgrade = 0;
    std::int32_t pistolUpgrade = 0;
    std::int32_t stockUpgrade = 0;
    std::int32_t barrelUpgrade = 0;
    std::int32_t scopeUpgrade = 0;

    friend bool operator==(const WeaponUpgradeStatus&, const WeaponUpgradeStatus&) = default;
};

}  // namespace game
