/*
 * Switches the outline mode and works out the outline colour. The colour depends only on the
 * stored fields and the time passed in, so no timer has to be advanced or reset.
 */
#include "engine/scene/highlighter.h"

#include <cmath>

namespace engine::scene {

void Highlighter::constantOn(Color color) {
    constantColor = color;
    mode = HighlightMode::Constant;
}

void Highlighter::flashingOn(Color from, Color to, float frequency) {
    flashingFrom = from;
    flashingTo = to;
    flashingFrequency = frequency;
    mode = HighlightMode::Flashing;
}

Color Highlighter::colorAt(float seconds) const {
    switch (mode) {
        case HighlightMode::Off:
            return Color::clear();
        case HighlightMode::Constant:
            return constantColor;
        case HighlightMode::Flashing: {
            // A smooth swing from one colour to the other and back, `flashingFrequency` times a second.
            float phase = 0.5f - 0.5f * std::cos(seconds * flashingFrequency * 2.0f * 3.14159265f);
            // At a frequency of 2, phase is 0 at 0 s, 1 at 0.25 s and 0 again at 0.5 s.
            return Color::lerp(flashingFrom, flashingTo, phase);
        }
    }
    // Reached only when mode holds a value outside the enum.
    return Color::clear();
}

}  // namespace engine::scene
