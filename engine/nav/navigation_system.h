#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"

class dtCrowd;

namespace engine::nav {

class NavAgent;

/// Builds the active scene's navigation mesh when the scene loads (from its NavMark objects) and moves
/// every NavAgent on it each frame, after the components' update.
class NavigationSystem : public EngineSystem {
public:
    static constexpr int kMaxAgents = 1024;

    NavigationSystem();
    ~NavigationSystem() override;

    /// Settings for the next build.
    NavBuildSettings settings;

    /// The navigation system of the current engine, made on first use.
    static NavigationSystem& instance();

    /// Rebuilds the mesh from the NavMark objects of the loaded scenes; false with a logged error when
    /// nothing walkable was found. Agents on the mesh are put back on the new one.
    bool rebuild();
    /// Builds from explicit geometry (tests, tools).
    bool build(const NavGeometry& geometry);
    const NavMesh& mesh() const { return m_mesh; }
    dtCrowd* crowd() const { return m_crowd; }

    void update() override;
    void sceneEntering(Scene& scene) override;
    void sceneLoaded(Scene& scene) override;

private:
    friend class NavAgent;
    void attach(NavAgent& agent);
    void detach(NavAgent& agent);
    void resetCrowd();

    NavMesh m_mesh;
    dtCrowd* m_crowd = nullptr;
    std::vector<Ref<NavAgent>> m_agents;
};

}  // namespace engine::nav
