/*
 * Answers which path or point a character should use, from lists held on the scene object. The
 * lookups by index share one helper, so they wrap and treat an empty list alike, while the
 * nearest-point search scans its list directly. A looping path takes a further step: the chosen
 * entry is a parent object, whose markers are gathered and then turned into waypoint objects.
 */
#include "game/characters/path_master.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/characters/target.h"

namespace game {

namespace {

engine::GameObject* pick(const std::vector<engine::Ref<engine::GameObject>>& list, bool random, int index) {
    // The modulo below would divide by zero on an empty list.
    if (list.empty()) {
        return nullptr;
    }
    int count = static_cast<int>(list.size());
    // Any fixed index lands in the list: with 3 entries, 4 gives 1 and -1 gives 2, since adding
    // count lifts the negative remainder C++ leaves.
    int chosen = random ? engine::Random::range(0, count) : ((index % count) + count) % count;
    return list[static_cast<std::size_t>(chosen)].get();
}

}  // namespace

engine::GameObject* PathMaster::getMeScarePath(bool random, int index) const {
    return pick(scarePoints, random, index);
}

engine::GameObject* PathMaster::getMeScarePoint(glm::vec3 position) const {
    if (scarePoints.empty()) {
        return nullptr;
    }
    // Only a strictly nearer point replaces the best, so ties go to the earlier one, and beyond the
    // starting best every point loses to the first.
    float best = 100000.0f;
    engine::GameObject* nearest = scarePoints.front().get();
    for (const auto& point : scarePoints) {
        if (engine::GameObject* p = point.get()) {
            glm::vec3 d = p->transform().position() - position;
            // Squared lengths rank points as real ones do: 316 units gives 99856, which beats the
            // starting best, and 317 gives 100489, which does not.
            float squared = glm::dot(d, d);
            if (squared < best) {
                best = squared;
                nearest = p;
            }
        }
    }
    return nearest;
}

engine::GameObject* PathMaster::getMeIdlePoints(bool random, int index) const {
    return pick(idlePoints, random, index);
}

engine::GameObject* PathMaster::getMeSinglePathTarget(bool random, int index) const {
    return pick(singlePathTargets, random, index);
}

std::vector<Target*> PathMaster::getMeALoopingPathTransforms(bool random, int index) const {
    engine::GameObject* path = pick(loopPaths, random, index);
    if (path == nullptr) {
        return {};
    }
    std::vector<Target*> markers = path->getComponents<Target>();
    for (Target* marker : path->getComponentsInChildren<Target>(true)) {
        // The parent's own markers are already at the front, so they are skipped here to avoid
        // visiting a waypoint twice.
        if (&marker->gameObject() != path) {
            markers.push_back(marker);
        }
    }
    return markers;
}

std::vector<engine::GameObject*> PathMaster::getMeALoopingPath(bool random, int index) const {
    std::vector<engine::GameObject*> waypoints;
    for (Target* marker : getMeALoopingPathTransforms(random, index)) {
        waypoints.push_back(&marker->gameObject());
    }
    return waypoints;
}

}  // namespace game
