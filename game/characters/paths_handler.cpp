/*
 * Collects the waypoint paths below this object when it wakes and hands them out by number or at
 * random.
 */
#include "game/characters/paths_handler.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {

void PathsHandler::awake() {
    // Replaces whatever the public list already held, so no path is listed twice.
    allPaths.clear();
    for (engine::scene::WaypointPath* path : getComponentsInChildren<engine::scene::WaypointPath>(true)) {
        allPaths.emplace_back(path);
    }
}

engine::scene::WaypointPath* PathsHandler::getPath(bool random, int pathNumber) const {
    int count = static_cast<int>(allPaths.size());
    if (random) {
        return count > 0 ? allPaths[static_cast<std::size_t>(engine::Random::range(0, count))].get()
                         : nullptr;
    }
    // Numbers do not wrap: with 4 paths, both 4 and -1 log an error and give nullptr, whereas a
    // random request on an empty list gives nullptr without logging.
    if (pathNumber < 0 || pathNumber >= count) {
        engine::Log::error("PathsHandler has no path " + std::to_string(pathNumber) + " of " +
                           std::to_string(count));
        return nullptr;
    }
    return allPaths[static_cast<std::size_t>(pathNumber)].get();
}

}  // namespace game
