#pragma once

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/nav/nav_mesh.h"

class dtCrowd;
struct dtCrowdAgentParams;

namespace engine::nav {

class NavAgent;

/// Builds the active scene's navigation mesh when the scene loads (from its NavMark objects) and moves
/// every NavAgent on it each frame, after the components' update. A scene whose bake
/// (<bake folder>/<Name>.navmesh) was cut from the geometry and settings it has now takes its mesh from
/// there instead of cutting it again.
class NavigationSystem : public EngineSystem {
public:
    static constexpr int kMaxAgents = 1024;
    /// Crowds up to this many agents on the mesh steer with the finest avoidance. Past it (a throng)
    /// each agent samples fewer ways ahead and looks less far round, so a frame costs about the same
    /// per agent however many there are, and overlapping agents are pushed apart in full each frame.
    static constexpr int kFineCrowd = 32;

    NavigationSystem();
    ~NavigationSystem() override;

    /// Settings for the next build.
    NavBuildSettings settings;
    /// Where scenes' bakes are looked for; when empty, the scenes folder of the installed content.
    std::filesystem::path bakeFolder;

    /// The navigation system of the current engine, made on first use.
    static NavigationSystem& instance();

    /// Rebuilds the mesh from the NavMark objects of the loaded scenes; false with a logged error when
    /// nothing walkable was found. Agents on the mesh are put back on the new one.
    bool rebuild();
    /// Builds from explicit geometry (tests, tools).
    bool build(const NavGeometry& geometry);
    const NavMesh& mesh() const { return m_mesh; }
    /// Whether the current mesh came from its scene's bake.
    bool meshFromBake() const { return m_fromBake; }
    /// Whether the crowd is past kFineCrowd agents.
    bool throng() const { return m_throng; }
    /// The walkable and obstacle triangles of the NavMark objects of scenes, in hierarchy order.
    static NavGeometry geometryOf(std::initializer_list<const Scene*> scenes);
    /// The bake file of a scene in a folder.
    static std::filesystem::path bakeFile(const std::filesystem::path& folder, const std::string& sceneName);
    dtCrowd* crowd() const { return m_crowd; }

    void update() override;
    void sceneEntering(Scene& scene) override;
    void sceneLoaded(Scene& scene) override;

private:
    friend class NavAgent;
    void attach(NavAgent& agent);
    void detach(NavAgent& agent);
    void resetCrowd();
    bool loadBake(const Scene& scene, const NavGeometry& geometry);
    void steer(dtCrowdAgentParams& params, float radius, int neighbours) const;
    void keepApart();

    NavMesh m_mesh;
    bool m_fromBake = false;
    bool m_throng = false;
    dtCrowd* m_crowd = nullptr;
    std::vector<Ref<NavAgent>> m_agents;
};

}  // namespace engine::nav
