#include "engine/tween/punch_tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::tween {

float punchOffset(float t, int swings, float elasticity) {
    t = std::clamp(t, 0.0f, 1.0f);
    swings = std::max(1, swings);
    float position = t * static_cast<float>(swings);
    int swing = std::min(swings - 1, static_cast<int>(position));
    float within = position - static_cast<float>(swing);
    // Each swing is half a sine wave; their heights fall off linearly to nothing at the end, and the
    // swings back past the start are cut down by the elasticity.
    float height = 1.0f - static_cast<float>(swing) / static_cast<float>(swings);
    float side = swing % 2 == 0 ? 1.0f : -std::clamp(elasticity, 0.0f, 1.0f);
    return height * side * std::sin(std::numbers::pi_v<float> * within);
}

}  // namespace engine::tween
