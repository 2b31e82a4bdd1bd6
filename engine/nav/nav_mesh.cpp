/*
 * Turns level triangles into a Detour navigation mesh by way of Recast, and answers nearest-point
 * and path queries on it. Triangles gathered in NavGeometry go through bake, which voxelises them,
 * cuts regions and polygons and packs the result into bytes; load checks such bytes and makes the
 * Detour mesh and its query object from a copy. The bytes can be stored between the two steps,
 * with NavGeometry::key telling later whether they still match. After a failed build or load there
 * is no mesh, and queries then return nothing.
 */
#include "engine/nav/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>

#include "engine/core/bit_cast.h"

namespace engine::nav {

namespace {

// The default dtQueryFilter passes only polygons with at least one flag set, so a polygon that
// bake leaves without this bit is never found or crossed.
constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxPathPolys = 512;

// RAII owners for the intermediate Recast structures of one build.
struct HeightfieldOwner {
    rcHeightfield* p = rcAllocHeightfield();
    ~HeightfieldOwner() { rcFreeHeightField(p); }
};
struct CompactOwner {
    rcCompactHeightfield* p = rcAllocCompactHeightfield();
    ~CompactOwner() { rcFreeCompactHeightfield(p); }
};
struct ContoursOwner {
    rcContourSet* p = rcAllocContourSet();
    ~ContoursOwner() { rcFreeContourSet(p); }
};
struct PolyMeshOwner {
    rcPolyMesh* p = rcAllocPolyMesh();
    ~PolyMeshOwner() { rcFreePolyMesh(p); }
};
struct DetailOwner {
    rcPolyMeshDetail* p = rcAllocPolyMeshDetail();
    ~DetailOwner() { rcFreePolyMeshDetail(p); }
};

// FNV-1a over 64 bits: cheap, and with a few thousand triangles per scene a clash is out of reach.
class KeyHash {
public:
    void add(const void* bytes, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(bytes);
        for (std::size_t i = 0; i < size; ++i) {
            m_value = (m_value ^ p[i]) * 0x100000001b3ull;
        }
    }
    // Hashes the value's bytes as they lie in memory, so T must be a type without padding.
    template <class T>
    void add(T value) {
        add(&value, sizeof value);
    }
    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value = 0xcbf29ce484222325ull;
};

// The size Detour lays packed data out in for the counts its header gives; data of any other size is
// not a whole mesh.
std::size_t packedSize(const dtMeshHeader& h) {
    // Detour starts each block on a multiple of four bytes, so 13 bytes take up 16.
    const auto sized = [](std::size_t bytes) {
        return static_cast<std::size_t>(dtAlign4(static_cast<int>(bytes)));
    };
    return sized(sizeof(dtMeshHeader)) + sized(sizeof(float) * 3 * static_cast<std::size_t>(h.vertCount)) +
           sized(sizeof(dtPoly) * static_cast<std::size_t>(h.polyCount)) +
           sized(sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount)) +
           sized(sizeof(dtPolyDetail) * static_cast<std::size_t>(h.detailMeshCount)) +
           sized(sizeof(float) * 3 * static_cast<std::size_t>(h.detailVertCount)) +
           sized(4 * static_cast<std::size_t>(h.detailTriCount)) +
           sized(sizeof(dtBVNode) * static_cast<std::size_t>(h.bvNodeCount)) +
           sized(sizeof(dtOffMeshConnection) * static_cast<std::size_t>(h.offMeshConCount));
}

}  // namespace

// Vertices are never shared: each call adds nine floats, three indices and one flag, so entry i of
// m_walkable belongs to triangle i. The third triangle starts at vertex 6 and has the indices 6, 7
// and 8.
void NavGeometry::addTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, bool walkable) {
    int base = static_cast<int>(m_vertices.size() / 3);
    for (glm::vec3 v : {a, b, c}) {
        m_vertices.insert(m_vertices.end(), {v.x, v.y, v.z});
    }
    m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
    m_walkable.push_back(walkable);
}

void NavGeometry::addBox(glm::vec3 center, glm::vec3 size, glm::quat rotation, bool walkable) {
    glm::vec3 h = size * 0.5f;
    auto corner = [&](float x, float y, float z) {
        return center + rotation * glm::vec3(x * h.x, y * h.y, z * h.z);
    };
    // Each face as two triangles, wound so their normals point away from the centre: Recast reads a
    // triangle as floor when its normal points up.
    const float faces[6][4][3] = {
        {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}},      // top
        {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}},  // bottom
        {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}},  // back
        {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}},      // front
        {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}},  // left
        {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}},      // right
    };
    for (const auto& f : faces) {
        glm::vec3 q[4];
        for (int i = 0; i < 4; ++i) {
            q[i] = corner(f[i][0], f[i][1], f[i][2]);
        }
        for (int t = 0; t < 2; ++t) {
            glm::vec3 a = q[0];
            glm::vec3 b = q[1 + t];
            glm::vec3 c = q[2 + t];
            glm::vec3 n = glm::cross(b - a, c - a);
            // A normal against the direction from the box's centre to the triangle points inwards.
            // The table is wound outwards for positive sizes, so this catches a box mirrored by a
            // negative size.
            if (glm::dot(n, (a + b + c) / 3.0f - center) < 0.0f) {
                std::swap(b, c);
            }
            addTriangle(a, b, c, walkable);
        }
    }
}

void NavGeometry::addQuad(glm::vec3 center, glm::vec2 size, glm::quat rotation, bool walkable) {
    glm::vec3 h{size.x * 0.5f, 0.0f, size.y * 0.5f};
    auto corner = [&](float x, float z) { return center + rotation * glm::vec3(x * h.x, 0.0f, z * h.z); };
    glm::vec3 a = corner(-1, -1);
    glm::vec3 b = corner(-1, 1);
    glm::vec3 c = corner(1, 1);
    glm::vec3 d = corner(1, -1);
    // Wound like the top of a box, so the normal is the rotated up axis as long as both sizes have
    // the same sign.
    addTriangle(a, b, c, walkable);
    addTriangle(a, c, d, walkable);
}

std::uint64_t NavGeometry::key(const NavBuildSettings& s) const {
    KeyHash hash;
    // Raised whenever the way a mesh is cut from the same triangles changes.
    constexpr std::uint32_t kCutVersion = 1;
    hash.add(kCutVersion);
    // Every setting that bake reads has to go into the hash. One left out could change without
    // changing the key, and a stale bake would then be taken for a match.
    for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                    s.maxEdgeLength, s.detailSampleDistance, s.detailSampleMaxError}) {
        hash.add(engine::bitCast<std::uint32_t>(f));
    }
    hash.add(s.regionMinSize);
    hash.add(s.regionMergeSize);
    // The counts go in ahead of the arrays, so the end of one run of bytes cannot pass for the
    // start of the next.
    hash.add(m_vertices.size());
    hash.add(m_vertices.data(), m_vertices.size() * sizeof(float));
    hash.add(m_indices.size());
    hash.add(m_indices.data(), m_indices.size() * sizeof(int));
    for (bool walkable : m_walkable) {
        hash.add(static_cast<unsigned char>(walkable));
    }
    return hash.value();
}

NavMesh::NavMesh() = default;

NavMesh::~NavMesh() {
    clear();
}

void NavMesh::clear() {
    // The query points into the mesh, so it goes first. Detour's free functions accept null, and
    // the nulled pointers leave a second call nothing to do.
    dtFreeNavMeshQuery(m_query);
    dtFreeNavMesh(m_mesh);
    m_query = nullptr;
    m_mesh = nullptr;
    m_polygons = 0;
}

bool NavMesh::ready() const {
    return m_mesh != nullptr && m_query != nullptr;
}

bool NavMesh::build(const NavGeometry& geometry, const NavBuildSettings& settings, std::string& error) {
    // A failed bake never reaches load, so the old mesh has to be dropped here.
    clear();
    std::vector<std::uint8_t> data = bake(geometry, settings, error);
    return !data.empty() && load(data, error);
}

std::vector<std::uint8_t> NavMesh::bake(const NavGeometry& geometry, const NavBuildSettings& s,
                                        std::string& error) {
    if (geometry.empty()) {
        error = "no walkable or obstacle geometry";
        return {};
    }
    // Recast's own log and timers are off, so a failure is told only by the stage named in
    // `error`.
    rcContext ctx(false);
    const float* verts = geometry.m_vertices.data();
    const int nverts = static_cast<int>(geometry.m_vertices.size() / 3);
    const int* tris = geometry.m_indices.data();
    const int ntris = static_cast<int>(geometry.triangleCount());

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Sizes turn into whole voxels on the strict side: height and radius round up, climb rounds
    // down. With the defaults a climb of 0.5 over 0.2 gives 2 voxels (0.4 high), and a radius of
    // 0.4 over 0.3 gives 2 (0.6 wide).
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // The settings give the side of a square in cells and Recast wants its area: 8 becomes 64 and
    // 20 becomes 400.
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    cfg.maxVertsPerPoly = 6;
    // Counted in cells, 6 at a cell size of 0.3 being 1.8 units; below 0.9 it becomes 0, which
    // turns height sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    HeightfieldOwner solid;
    if (!rcCreateHeightfield(&ctx, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        error = "could not create the height field";
        return {};
    }
    std::vector<unsigned char> areas(static_cast<std::size_t>(ntris), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    // Obstacles only block: their tops are never floor, however flat.
    for (int i = 0; i < ntris; ++i) {
        if (!geometry.m_walkable[static_cast<std::size_t>(i)]) {
            areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
        }
    }
    // Obstacle triangles are rasterised too: with a null area they still fill the space they stand
    // in.
    if (!rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *solid.p, cfg.walkableClimb)) {
        error = "could not rasterise the geometry";
        return {};
    }
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid.p);
    // Ledges and floors with too little headroom lose their area here, because the compact field
    // keeps only the spans that are still walkable.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid.p);

    CompactOwner chf;
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *chf.p)) {
        error = "could not build the compact height field";
        return {};
    }
    // Erosion comes first so that the polygons cover where an agent's centre may be; the regions
    // are then grown from the distance field, so that has to be built before them.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf.p) || !rcBuildDistanceField(&ctx, *chf.p) ||
        !rcBuildRegions(&ctx, *chf.p, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        error = "could not build the walkable regions";
        return {};
    }
    ContoursOwner contours;
    if (!rcBuildContours(&ctx, *chf.p, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours.p)) {
        error = "could not trace the region contours";
        return {};
    }
    PolyMeshOwner pmesh;
    if (!rcBuildPolyMesh(&ctx, *contours.p, cfg.maxVertsPerPoly, *pmesh.p)) {
        error = "could not build the polygon mesh";
        return {};
    }
    DetailOwner dmesh;
    if (!rcBuildPolyMeshDetail(&ctx, *pmesh.p, *chf.p, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *dmesh.p)) {
        error = "could not build the detail mesh";
        return {};
    }
    // Geometry can get this far without leaving a polygon, for instance when each triangle is an
    // obstacle or too steep.
    if (pmesh.p->npolys == 0) {
        error = "the geometry has no walkable floor";
        return {};
    }
    for (int i = 0; i < pmesh.p->npolys; ++i) {
        if (pmesh.p->areas[i] == RC_WALKABLE_AREA) {
            pmesh.p->flags[i] = kWalkFlag;
        }
    }

    dtNavMeshCreateParams params{};
    params.verts = pmesh.p->verts;
    params.vertCount = pmesh.p->nverts;
    params.polys = pmesh.p->polys;
    params.polyAreas = pmesh.p->areas;
    params.polyFlags = pmesh.p->flags;
    params.polyCount = pmesh.p->npolys;
    params.nvp = pmesh.p->nvp;
    params.detailMeshes = dmesh.p->meshes;
    params.detailVerts = dmesh.p->verts;
    params.detailVertsCount = dmesh.p->nverts;
    params.detailTris = dmesh.p->tris;
    params.detailTriCount = dmesh.p->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh.p->bmin);
    rcVcopy(params.bmax, pmesh.p->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "could not pack the navigation mesh (too many vertices per tile?)";
        return {};
    }
    std::vector<std::uint8_t> packed(data, data + dataSize);
    dtFree(data);
    return packed;
}

bool NavMesh::load(std::span<const std::uint8_t> data, std::string& error) {
    clear();
    dtMeshHeader header{};
    if (data.size() >= sizeof header) {
        std::memcpy(&header, data.data(), sizeof header);
    }
    // A length that differs from what the header's counts add up to is turned away here, before
    // Detour lays its pointers over the blocks.
    if (data.size() < sizeof header || header.magic != DT_NAVMESH_MAGIC ||
        header.version != DT_NAVMESH_VERSION || header.polyCount <= 0 || packedSize(header) != data.size()) {
        error = "the navigation mesh data is not a whole mesh";
        return false;
    }
    // Detour frees the tile's data with dtFree when the mesh goes, so it gets a copy of its own.
    auto* owned = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (owned == nullptr) {
        error = "could not initialise the navigation mesh";
        return false;
    }
    std::memcpy(owned, data.data(), data.size());
    m_mesh = dtAllocNavMesh();
    if (m_mesh == nullptr ||
        dtStatusFailed(m_mesh->init(owned, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        // The mesh owns the copy only once init has succeeded, so on failure it is freed here.
        // After that, clear() is enough, as in the query's failure below.
        dtFree(owned);
        clear();
        error = "could not initialise the navigation mesh";
        return false;
    }
    m_query = dtAllocNavMeshQuery();
    // The query searches over at most 2048 nodes; a longer search ends with the best path found
    // until then.
    if (m_query == nullptr || dtStatusFailed(m_query->init(m_mesh, 2048))) {
        clear();
        error = "could not initialise the navigation query";
        return false;
    }
    m_polygons = header.polyCount;
    return true;
}

std::optional<glm::vec3> NavMesh::nearestPoint(glm::vec3 position, glm::vec3 searchExtents) const {
    if (!ready()) {
        return std::nullopt;
    }
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    float nearest[3];
    const float* p = &position.x;
    // The search can succeed with no polygon in the box, which leaves ref at 0 and no usable point
    // in `nearest`.
    if (dtStatusFailed(m_query->findNearestPoly(p, &searchExtents.x, &filter, &ref, nearest)) || ref == 0) {
        return std::nullopt;
    }
    return glm::vec3(nearest[0], nearest[1], nearest[2]);
}

std::vector<glm::vec3> NavMesh::findPath(glm::vec3 from, glm::vec3 to) const {
    std::vector<glm::vec3> out;
    if (!ready()) {
        return out;
    }
    dtQueryFilter filter;
    const float extents[3] = {2.0f, 4.0f, 2.0f};
    dtPolyRef startRef = 0;
    dtPolyRef endRef = 0;
    float startPos[3];
    float endPos[3];
    m_query->findNearestPoly(&from.x, extents, &filter, &startRef, startPos);
    m_query->findNearestPoly(&to.x, extents, &filter, &endRef, endPos);
    if (startRef == 0 || endRef == 0) {
        return out;
    }
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    // When the end cannot be reached, the corridor leads to the polygon found nearest to it, so a
    // path that is not empty may still stop short of `to`.
    m_query->findPath(startRef, endRef, startPos, endPos, &filter, polys, &npolys, kMaxPathPolys);
    if (npolys == 0) {
        return out;
    }
    float straight[kMaxPathPolys * 3];
    int nstraight = 0;
    // Pulls the corridor taut into its corners, three floats to a point. The flags and polygons of
    // the corners are not wanted, hence the null pointers.
    m_query->findStraightPath(startPos, endPos, polys, npolys, straight, nullptr, nullptr, &nstraight,
                              kMaxPathPolys);
    for (int i = 0; i < nstraight; ++i) {
        out.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
    }
    return out;
}

}  // namespace engine::nav
