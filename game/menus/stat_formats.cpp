/*
 * Turns weapon figures and amounts into display text and into bar fills. The fills are plain
 * ratios to the limits in Constants and are not clamped, so a figure above its limit gives more
 * than 1.
 */
#include "game/menus/stat_formats.h"

#include <cmath>

#include <fmt/format.h>

#include "game/data/constants.h"

namespace game {

std::string StatFormats::plain(float value) {
    return fmt::format("{:.7g}", value);
}

std::string StatFormats::f1(float value) {
    return fmt::format("{:.1f}", value);
}

std::string StatFormats::f2(float value) {
    return fmt::format("{:.2f}", value);
}

std::string StatFormats::f1WhenFractional(float value) {
    // 40 gives "40" and 3.27 gives "3.3"; the test looks at the unrounded value, so 3.04 gives
    // "3.0".
    return value == std::floor(value) ? plain(value) : f1(value);
}

std::string StatFormats::n0(long long value) {
    const std::string digits = std::to_string(value < 0 ? -value : value);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left form whole groups of three: 1234567 has 6 left
        // at i = 1 and 3 left at i = 4, giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

float StatFormats::damageFill(float damage) {
    return damage / Constants::maxDamageValue;
}

float StatFormats::rangeFill(float range) {
    return range / Constants::maxRangeValue;
}

float StatFormats::stabilityFill(float stability) {
    return stability / Constants::maxStabilityValue;
}

float StatFormats::zoomFill(float zoom) {
    return zoom / Constants::maxZoomValue;
}

float StatFormats::clipFill(float clip) {
    return clip / Constants::maxClipSizeValue;
}

float StatFormats::reloadFill(float reloadTime) {
    // A rifle without a reload figure would divide by zero; it shows an empty bar.
    return reloadTime > 0.0f ? Constants::maxReloadValue / reloadTime : 0.0f;
}

// Callers read the fills by position, so the order must match their cells.
void StatFormats::fills(const WeaponStats& stats, float (&out)[6]) {
    out[0] = damageFill(stats.damage);
    out[1] = rangeFill(stats.range);
    out[2] = stabilityFill(stats.stability);
    out[3] = zoomFill(static_cast<float>(stats.zoomValue));
    out[4] = clipFill(static_cast<float>(stats.clipSize));
    out[5] = reloadFill(stats.reloadTime);
}

}  // namespace game
