#pragma once

namespace engine::ui {

/// Where content sits inside a rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Horizontal share of free space left of the content (0, 0.5 or 1).
inline float horizontalShare(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) % 3) * 0.5f;
}
/// Vertical share of free space above the content (0, 0.5 or 1).
inline float verticalShare(TextAnchor anchor) {
    return static_cast<float>(static_cast<int>(anchor) / 3) * 0.5f;
}

}  // namespace engine::ui
