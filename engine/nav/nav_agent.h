#pragma once

#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine::nav {

class NavigationSystem;

/// Moves its object along the scene's navigation mesh towards a destination, steering round other
/// agents. Its object's position is written every frame while it is on the mesh.
class NavAgent : public Component {
public:
    float speed = 3.5f;
    float acceleration = 8.0f;
    /// Degrees per second the object turns to face where it walks.
    float angularSpeed = 360.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.4f;
    float height = 2.0f;
    /// The object sits this far above the mesh.
    float baseOffset = 0.0f;
    bool updatePosition = true;
    bool updateRotation = true;

    /// Starts walking to a point (the nearest point of the mesh). Returns false when the point is off
    /// the mesh or the agent is not on it.
    bool setDestination(glm::vec3 target);
    glm::vec3 destination() const { return m_destination; }
    /// Stops walking but keeps the destination; resume() walks on.
    void stop();
    void resume();
    bool isStopped() const { return m_stopped; }
    /// Drops the destination.
    void resetPath();
    /// Moves the agent to a point at once.
    bool warp(glm::vec3 position);
    bool hasPath() const;
    bool pathPending() const;
    /// Distance left along the path; 0 with no path.
    float remainingDistance() const;
    glm::vec3 velocity() const;
    bool isOnNavMesh() const { return m_index >= 0; }

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationSystem;
    NavigationSystem* system() const;

    int m_index = -1;  // slot in the crowd, -1 when not on the mesh
    glm::vec3 m_destination{0.0f};
    bool m_hasDestination = false;
    bool m_stopped = false;
    bool m_arrived = false;
};

}  // namespace engine::nav
