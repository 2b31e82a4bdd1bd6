#pragma once

#include "engine/core/component.h"

namespace engine::nav {

enum class NavArea { Walkable, Obstacle };

/// Marks an object's shape as floor agents walk on, or as an obstacle they go around. The shape is the
/// object's colliders when it has any, else its drawn primitive, else a unit box scaled by its transform.
class NavMark : public Component {
public:
    ENGINE_CLONEABLE(NavMark)
    NavArea area = NavArea::Walkable;
};

}  // namespace engine::nav
