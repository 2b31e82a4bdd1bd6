#pragma once

#include "engine/core/component.h"

namespace game {

/// Marks a waypoint of a character's path.
class Target : public engine::Component {
public:
    ENGINE_CLONEABLE(Target)

    /// Facing, in degrees about the vertical axis, a character takes on arriving at an idle point.
    float angle = 1.0f;
};

}  // namespace game
