/*
 * Turns one frame's draw counts and sky colour into a single line of text.
 */
#include "hosts/desktop/draw_report.h"

#include <fmt/format.h>

namespace hosts::desktop {

std::string DrawReport::summary() const {
    // Placeholders are filled by position, so the format string and the argument list must change
    // together and in the same order.
    return fmt::format(
        "cameras={} primitives={} characters={} characterParts={} outlines={} silhouettes={} particles={} "
        "lines={} surfaces={} patches={} "
        "indicators={} uiImages={} uiTexts={} uiLines={} uiCutouts={} overlays={} adCards={} toasts={} "
        "sky=({:.2f}, {:.2f}, {:.2f})",
        cameras, primitives, characters, characterParts, outlines, silhouettes, particles, lines, surfaces,
        patches, indicators, uiImages, uiTexts, uiLines, uiCutouts, overlays, adCards, toasts, sky.r, sky.g,
        sky.b);
}

}  // namespace hosts::desktop
