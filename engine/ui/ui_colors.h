#pragma once

#include <optional>
#include <string_view>

#include "engine/core/color.h"

namespace engine::ui {

/// Reads "#rgb", "#rrggbb", "#rrggbbaa" or a colour name ("red", "grey", "orange"...), as rich text and
/// scene files write colours. Extra leading '#' characters are tolerated. Nothing when the text is no
/// colour.
std::optional<Color> parseColor(std::string_view text);

/// Channel-wise product, the way tints combine.
inline Color multiply(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}

}  // namespace engine::ui
