#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

/// a + b held at the 32-bit limits instead of overflowing: currencies, experience and counters stop at
/// their largest (or smallest) value, however much more is added.
constexpr std::int32_t saturatingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{a} + b,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

/// a - b held at the 32-bit limits instead of overflowing.
constexpr std::int32_t saturatingSubtract(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{a} - b,
                                                              std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace game
