/*
 * Turns a list of transforms into world positions by index and moves an object along them. Each
 * update spends a travel budget of speed times frame time, walking from target to target until the
 * budget or the path runs out. Waypoint positions are read anew each time, so a path whose
 * waypoints move is followed where it is now.
 */
#include "engine/scene/waypoint_path.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace engine::scene {

void WaypointPath::awake() {
    // Waypoints set beforehand win; the children are only a fallback.
    if (!waypoints.empty()) {
        return;
    }
    for (int i = 0; i < transform().childCount(); ++i) {
        waypoints.emplace_back(&transform().child(i));
    }
}

int WaypointPath::count() const {
    return static_cast<int>(waypoints.size());
}

Transform* WaypointPath::waypoint(int index) const {
    if (waypoints.empty()) {
        return nullptr;
    }
    int n = count();
    // The second modulo handles negative indices: with 4 waypoints, -1 gives (-1 + 4) % 4 = 3, and
    // 5 gives 1.
    return waypoints[static_cast<std::size_t>(((index % n) + n) % n)].get();
}

glm::vec3 WaypointPath::point(int index) const {
    Transform* t = waypoint(index);
    return t ? t->position() : transform().position();
}

void PathMover::setPath(WaypointPath* newPath) {
    path = newPath;
    m_target = 0;
}

void PathMover::startMoving() {
    m_target = 0;
    m_moving = path && path->count() > 0;
}

void PathMover::pause() {
    m_moving = false;
}

void PathMover::resume() {
    // Unlike startMoving(), this leaves m_target alone, so travel goes on towards the same
    // waypoint.
    m_moving = path && path->count() > 0;
}

void PathMover::stopMoving() {
    m_moving = false;
    m_target = 0;
}

void PathMover::start() {
    if (moveOnStart) {
        startMoving();
    }
}

void PathMover::update() {
    WaypointPath* p = path.get();
    if (!m_moving || p == nullptr || p->count() == 0) {
        return;
    }
    Transform& t = transform();
    float budget = speed * Time::deltaTime();
    // Several waypoints may lie within one frame's travel at high speed; walk through them.
    for (int guard = 0; guard < p->count() + 1 && budget > 0.0f; ++guard) {
        glm::vec3 goal = p->point(m_target);
        glm::vec3 toGoal = goal - t.position();
        float distance = glm::length(toGoal);
        if (distance > 1e-4f && faceDirection) {
            glm::quat facing = glm::quatLookAtLH(toGoal / distance, glm::vec3(0, 1, 0));
            if (turnSpeed > 0.0f) {
                float maxAngle = glm::radians(turnSpeed * Time::deltaTime());
                float angle = glm::angle(t.rotation() * glm::inverse(facing));
                // Share of the remaining turn allowed this frame: 3 of 90 degrees gives about
                // 0.033.
                float step = angle > 1e-5f ? std::min(1.0f, maxAngle / angle) : 1.0f;
                t.setRotation(glm::slerp(t.rotation(), facing, step));
            } else {
                t.setRotation(facing);
            }
        }
        if (distance > budget) {
            t.setPosition(t.position() + toGoal / distance * budget);
            return;
        }
        t.setPosition(goal);
        budget -= distance;
        bool last = m_target == p->count() - 1;
        if (last && !p->closed && !loop) {
            // Cleared before the signal, so a handler may call startMoving() and stay moving.
            m_moving = false;
            pathEnded.emit();
            return;
        }
        m_target = last ? 0 : m_target + 1;
    }
}

}  // namespace engine::scene
