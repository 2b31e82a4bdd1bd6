#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"

namespace engine {
class GameObject;
}

namespace game {

class Target;

/// The scene's paths for characters: idle points, single-path ends, looping paths and scare points.
/// Every `index` is taken modulo the array's length; `random` picks a uniformly random entry instead.
class PathMaster : public engine::ExpiringSingleton<PathMaster> {
public:
    std::vector<engine::Ref<engine::GameObject>> idlePoints;
    std::vector<engine::Ref<engine::GameObject>> singlePathTargets;
    /// Each entry is a parent whose Target markers (itself included) are the waypoints, in hierarchy order.
    std::vector<engine::Ref<engine::GameObject>> loopPaths;
    std::vector<engine::Ref<engine::GameObject>> scarePoints;

    engine::GameObject* getMeScarePath(bool random, int index) const;
    /// The scare point nearest to `position`; the first one when none lies within about 316 units.
    engine::GameObject* getMeScarePoint(glm::vec3 position) const;
    engine::GameObject* getMeIdlePoints(bool random, int index) const;
    engine::GameObject* getMeSinglePathTarget(bool random, int index) const;
    /// The Target markers under the chosen looping path.
    std::vector<Target*> getMeALoopingPathTransforms(bool random, int index) const;
    /// The same markers' objects, in the same order.
    std::vector<engine::GameObject*> getMeALoopingPath(bool random, int index) const;
};

}  // namespace game
