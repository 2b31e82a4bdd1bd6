#pragma once

#include <glm/vec2.hpp>

namespace game {

/// Two-component vector helpers.
class Vector2Extension {
public:
    /// (0.5, 0.5): the centre of a unit rectangle, used as a pivot.
    static glm::vec2 Half() { return {0.5f, 0.5f}; }
};

}  // namespace game
