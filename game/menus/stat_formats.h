#pragma once

#include <cstdint>
#include <string>

#include "game/data/weapon_stats.h"

namespace game {

/// The number forms and bar scales the arsenal, the status view and the upgrade screen share.
class StatFormats {
public:
    /// A float in its everyday text form: up to seven significant digits, no trailing zeros ("60", "3.2").
    static std::string plain(float value);
    /// One decimal ("40.0").
    static std::string f1(float value);
    /// Two decimals ("3.20").
    static std::string f2(float value);
    /// One decimal when the value has a fraction, else its plain form.
    static std::string f1WhenFractional(float value);
    /// A whole number with group separators ("1,500").
    static std::string n0(long long value);

    /// Bar fills against the arsenal's full scales: damage / 850, range / 3000, stability / 100,
    /// zoom / 25, clip size / 20, and 1.5 / reload time (a shorter reload fills more).
    static float damageFill(float damage);
    static float rangeFill(float range);
    static float stabilityFill(float stability);
    static float zoomFill(float zoom);
    static float clipFill(float clip);
    static float reloadFill(float reloadTime);
    /// The six fills of a stat block in the screens' cell order: damage, range, stability, zoom, clip
    /// size, reload time.
    static void fills(const WeaponStats& stats, float (&out)[6]);
};

}  // namespace game
