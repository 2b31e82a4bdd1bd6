#pragma once

#include <cstdint>

namespace game {

/// The nine figures of a weapon; also the changes an upgrade level adds and a mission's minimum figures.
struct WeaponStats {
    float damage = 0;
    std::int32_t zoomValue = 0;
    float fireRate = 0;
    std::int32_t clipSize = 0;
    /// Carried along; the data never sets it.
    float silencerValue = 0;
    float reloadTime = 0;
    float stability = 0;
    float range = 0;
    float kickPower = 0;

    WeaponStats() = default;
    /// Every figure set to `value`.
    explicit WeaponStats(std::int32_t value);

    WeaponStats& operator+=(const WeaponStats& other);
    friend WeaponStats operator+(WeaponStats a, const WeaponStats& b) { return a += b; }
    friend bool operator==(const WeaponStats&, const WeaponStats&) = default;
};

}  // namespace game
