#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/mesh_renderer.h"

namespace hosts::desktop {

/// Triangles of one primitive shape at scale 1, as MeshRenderer describes them: a box and a sphere
/// one unit across, a cylinder and a capsule one unit across and two tall along Y, a plane ten units
/// square facing up and a quad one unit square facing -Z. Normals point outward.
class PrimitiveMesh {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };

    /// The shared mesh of a shape, built on first use. The plane is divided into a grid, so what is
    /// worked out at its corners (fog) follows the distance closely.
    static const PrimitiveMesh& of(engine::scene::PrimitiveShape shape);
    /// The plane as a single square, for planes too small for fog to vary across them.
    static const PrimitiveMesh& plainPlane();
    static PrimitiveMesh build(engine::scene::PrimitiveShape shape);

    const std::vector<Vertex>& vertices() const { return m_vertices; }
    /// Three indices per triangle.
    const std::vector<std::uint32_t>& indices() const { return m_indices; }

private:
    void addPlane(int cells);
    void addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal);
    void addBox();
    void addSphere(int slices, int stacks);
    void addCylinder(int slices);
    void addCapsule(int slices, int capStacks);
    /// A ring of vertices around Y at height y with radius r, normals given by their Y part.
    void addRing(int slices, float y, float r, float normalY, float normalR);
    /// Joins consecutive rings that start at `firstRing`.
    void joinRings(int slices, std::uint32_t firstRing, int ringCount);

    std::vector<Vertex> m_vertices;
    std::vector<std::uint32_t> m_indices;
};

}  // namespace hosts::desktop
