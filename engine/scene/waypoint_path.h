#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/core/transform.h"

namespace engine::scene {

/// An ordered list of waypoints. When no waypoints are set, the object's children are the waypoints,
/// in hierarchy order.
class WaypointPath : public Component {
public:
    ENGINE_CLONEABLE(WaypointPath)

    std::vector<Ref<Transform>> waypoints;
    /// The last waypoint leads back to the first.
    bool closed = false;

    int count() const;
    /// World position of a waypoint; index taken modulo the count.
    glm::vec3 point(int index) const;
    Transform* waypoint(int index) const;

protected:
    void awake() override;
};

/// Moves its object along a waypoint path at a constant speed, turning to face where it goes.
/// startMoving() begins at the first waypoint; pause() and resume() keep the place on the path.
class PathMover : public Component {
public:
    Ref<WaypointPath> path;
    float speed = 8.0f;
    /// Start over from the first waypoint after the last (closed paths go round anyway).
    bool loop = true;
    bool faceDirection = true;
    /// Degrees per second the mover turns towards its heading; 0 turns at once.
    float turnSpeed = 0.0f;
    /// Begin moving when the component starts.
    bool moveOnStart = false;

    /// Raised when the mover reaches the last waypoint of an open path that does not loop.
    Signal<> pathEnded;

    void setPath(WaypointPath* newPath);
    void startMoving();
    void pause();
    void resume();
    void stopMoving();
    bool isMoving() const { return m_moving; }
    int targetIndex() const { return m_target; }

protected:
    void start() override;
    void update() override;

private:
    bool m_moving = false;
    int m_target = 0;
};

}  // namespace engine::scene
