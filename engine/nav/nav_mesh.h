#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class dtNavMesh;
class dtNavMeshQuery;

namespace engine::nav {

/// How a navigation mesh is cut from the level geometry, and the agent it is cut for.
struct NavBuildSettings {
    float cellSize = 0.3f;       ///< horizontal voxel size
    float cellHeight = 0.2f;     ///< vertical voxel size
    float agentRadius = 0.4f;    ///< walls are kept this far from the walkable area
    float agentHeight = 2.0f;    ///< clearance an agent needs
    float agentMaxClimb = 0.5f;  ///< highest step an agent walks up
    float agentMaxSlope = 45.0f;
    float maxEdgeLength = 12.0f;
    int regionMinSize = 8;
    int regionMergeSize = 20;
    float detailSampleDistance = 6.0f;
    float detailSampleMaxError = 1.0f;
};

/// Triangles the mesh is built from. Walkable triangles become floor where they are flat enough;
/// obstacle triangles only block.
class NavGeometry {
public:
    void addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, bool walkable);
    /// An oriented box: centre, full size, rotation.
    void addBox(glm::vec3 center, glm::vec3 size, glm::quat rotation, bool walkable);
    /// A flat rectangle facing up (size.x by size.y, in the plane's own x and z).
    void addQuad(glm::vec3 center, glm::vec2 size, glm::quat rotation, bool walkable);
    bool empty() const { return m_indices.empty(); }
    std::size_t triangleCount() const { return m_indices.size() / 3; }
    /// A fingerprint of the triangles and the settings a mesh is cut with: equal geometry and settings
    /// always give the same key, and any change to a vertex, a triangle's kind or a setting gives another.
    std::uint64_t key(const NavBuildSettings& settings) const;

private:
    friend class NavMesh;
    std::vector<float> m_vertices;
    std::vector<int> m_indices;
    std::vector<bool> m_walkable;
};

/// A built navigation mesh and a query object on it.
class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// Builds from geometry; on failure returns false with the reason and keeps no mesh. The same as
    /// load(bake(...)).
    bool build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string& error);
    /// Cuts the geometry into Detour's packed mesh data: the same geometry and settings always give the
    /// same bytes. Empty, with the reason, on failure.
    static std::vector<std::uint8_t> bake(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          std::string& error);
    /// Takes a mesh from packed data that bake made; on failure returns false with the reason and keeps no
    /// mesh.
    bool load(std::span<const std::uint8_t> data, std::string& error);
    bool ready() const;
    void clear();
    int polygonCount() const { return m_polygons; }

    /// The closest point on the mesh within `searchExtents` (half sizes) of a position.
    std::optional<glm::vec3> nearestPoint(glm::vec3 position,
                                          glm::vec3 searchExtents = {2.0f, 4.0f, 2.0f}) const;
    /// A straight-line path along the mesh; empty when there is none.
    std::vector<glm::vec3> findPath(glm::vec3 from, glm::vec3 to) const;

    dtNavMesh* detourMesh() const { return m_mesh; }
    dtNavMeshQuery* detourQuery() const { return m_query; }

private:
    dtNavMesh* m_mesh = nullptr;
    dtNavMeshQuery* m_query = nullptr;
    int m_polygons = 0;
};

}  // namespace engine::nav
