#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/scene/waypoint_path.h"

namespace game {

/// The scene's paths for traffic cars: every waypoint path among its children.
class PathsHandler : public engine::ExpiringSingleton<PathsHandler> {
public:
    std::vector<engine::Ref<engine::scene::WaypointPath>> allPaths;

    /// A random path when `random`, else allPaths[pathNumber]; nullptr for an index out of range.
    engine::scene::WaypointPath* getPath(bool random, int pathNumber) const;

protected:
    void awake() override;
};

}  // namespace game
