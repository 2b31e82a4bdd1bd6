/*
 * Generates vertices with normals and triangle indices for the primitive shapes, and keeps each
 * finished mesh for reuse. Flat faces go through addQuad, which gives every face its own corners
 * and normal; round shapes stack rings from addRing, which joinRings stitches into bands. The
 * helpers append to the mesh and base their indices on the vertex count they find, so parts can be
 * added one after another.
 */
#include "hosts/desktop/primitive_mesh.h"

#include <array>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace hosts::desktop {

using engine::scene::PrimitiveShape;

// The shape's value is the index, so the array must list the meshes in the order of the enum. They
// are built together on the first call and live until the program ends, so the reference may be
// kept.
const PrimitiveMesh& PrimitiveMesh::of(PrimitiveShape shape) {
    static const std::array<PrimitiveMesh, 6> meshes = {
        build(PrimitiveShape::Box),     build(PrimitiveShape::Plane),  build(PrimitiveShape::Cylinder),
        build(PrimitiveShape::Capsule), build(PrimitiveShape::Sphere), build(PrimitiveShape::Quad)};
    return meshes[static_cast<std::size_t>(shape)];
}

// The same 10 by 10 area as the Plane shape, but as a single quad instead of 8 by 8 cells.
const PrimitiveMesh& PrimitiveMesh::plainPlane() {
    static const PrimitiveMesh mesh = [] {
        PrimitiveMesh m;
        m.addPlane(1);
        return m;
    }();
    return mesh;
}

PrimitiveMesh PrimitiveMesh::build(PrimitiveShape shape) {
    PrimitiveMesh mesh;
    switch (shape) {
        case PrimitiveShape::Box:
            mesh.addBox();
            break;
        case PrimitiveShape::Plane:
            mesh.addPlane(8);
            break;
        case PrimitiveShape::Cylinder:
            mesh.addCylinder(16);
            break;
        case PrimitiveShape::Capsule:
            mesh.addCapsule(16, 5);
            break;
        case PrimitiveShape::Sphere:
            mesh.addSphere(16, 10);
            break;
        case PrimitiveShape::Quad:
            mesh.addQuad({-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
            break;
    }
    return mesh;
}

// The corners must run around the edge, since the triangles are a-b-c and a-c-d and share the
// diagonal from a to c. Corners are not shared with neighbouring quads, so each face keeps a flat
// normal.
void PrimitiveMesh::addQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    auto first = static_cast<std::uint32_t>(m_vertices.size());
    for (glm::vec3 p : {a, b, c, d}) {
        m_vertices.push_back({p, normal});
    }
    m_indices.insert(m_indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void PrimitiveMesh::addPlane(int cells) {
    const float step = 10.0f / static_cast<float>(cells);
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            float x = -5.0f + step * static_cast<float>(i);
            float z = -5.0f + step * static_cast<float>(j);
            addQuad({x, 0, z}, {x, 0, z + step}, {x + step, 0, z + step}, {x + step, 0, z}, {0, 1, 0});
        }
    }
}

void PrimitiveMesh::addBox() {
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {-1.0f, 1.0f}) {
            glm::vec3 n(0.0f);
            n[axis] = sign;
            glm::vec3 u(0.0f);
            // The remainder picks the two axes that span the face. For axis 1 and sign 1 the
            // normal is +y, u runs along z, v along x, and the centre is (0, 0.5, 0): the top
            // face.
            u[(axis + 1) % 3] = h;
            glm::vec3 v(0.0f);
            v[(axis + 2) % 3] = h;
            glm::vec3 c = n * h;
            addQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
    }
}

// Adds slices + 1 vertices, the last at the angle of the first, so users of the ring can reach for
// vertex i + 1 without wrapping round. normalY and normalR tilt the normal between vertical and
// outward; they must not both be zero, as the sum is normalized.
void PrimitiveMesh::addRing(int slices, float y, float r, float normalY, float normalR) {
    for (int i = 0; i <= slices; ++i) {
        float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(slices);
        glm::vec3 dir(std::cos(a), 0.0f, std::sin(a));
        m_vertices.push_back(
            {dir * r + glm::vec3(0, y, 0), glm::normalize(dir * normalR + glm::vec3(0, normalY, 0))});
    }
}

// Expects the rings one after another in the vertex list, each with slices + 1 vertices. With 16
// slices the stride is 17, so quad i of the first band joins vertices i and i + 1 to i + 17 and i
// + 18, counted from firstRing.
void PrimitiveMesh::joinRings(int slices, std::uint32_t firstRing, int ringCount) {
    auto stride = static_cast<std::uint32_t>(slices + 1);
    for (int ring = 0; ring + 1 < ringCount; ++ring) {
        std::uint32_t lower = firstRing + static_cast<std::uint32_t>(ring) * stride;
        std::uint32_t upper = lower + stride;
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
            m_indices.insert(m_indices.end(),
                             {lower + i, upper + i, upper + i + 1, lower + i, upper + i + 1, lower + i + 1});
        }
    }
}

void PrimitiveMesh::addSphere(int slices, int stacks) {
    auto first = static_cast<std::uint32_t>(m_vertices.size());
    for (int s = 0; s <= stacks; ++s) {
        // phi climbs from -90 to 90 degrees. With 10 stacks, ring 5 is the equator at y = 0 with
        // radius 0.5, while the first and last rings shrink to the poles.
        float phi = glm::pi<float>() * (static_cast<float>(s) / static_cast<float>(stacks) - 0.5f);
        addRing(slices, 0.5f * std::sin(phi), 0.5f * std::cos(phi), std::sin(phi), std::cos(phi));
    }
    joinRings(slices, first, stacks + 1);
}

void PrimitiveMesh::addCylinder(int slices) {
    auto side = static_cast<std::uint32_t>(m_vertices.size());
    addRing(slices, -1.0f, 0.5f, 0.0f, 1.0f);
    addRing(slices, 1.0f, 0.5f, 0.0f, 1.0f);
    joinRings(slices, side, 2);
    for (float y : {-1.0f, 1.0f}) {
        auto centre = static_cast<std::uint32_t>(m_vertices.size());
        m_vertices.push_back({{0, y, 0}, {0, y, 0}});
        // The caps get rings of their own, because the side's rings carry outward normals and
        // sharing them would shade the rim as if it were rounded.
        addRing(slices, y, 0.5f, y, 0.0f);
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(slices); ++i) {
            // A fan around the centre, whose ring starts at centre + 1. With 16 slices the last
            // triangle uses centre + 16 and centre + 17, the repeated vertex that closes the
            // circle.
            m_indices.insert(m_indices.end(), {centre, centre + 1 + i, centre + 2 + i});
        }
    }
}

void PrimitiveMesh::addCapsule(int slices, int capStacks) {
    // Two half spheres of radius 0.5 whose centres sit 0.5 above and below the middle, joined by the
    // straight part between their equators.
    auto first = static_cast<std::uint32_t>(m_vertices.size());
    // Counts on through both loops, reaching 12 rings for 5 cap stacks.
    int rings = 0;
    for (int s = 0; s <= capStacks; ++s, ++rings) {
        float phi = glm::half_pi<float>() * (static_cast<float>(s) / static_cast<float>(capStacks) - 1.0f);
        addRing(slices, -0.5f + 0.5f * std::sin(phi), 0.5f * std::cos(phi), std::sin(phi), std::cos(phi));
    }
    // Starts again at the equator, now at y = 0.5. The lower half ended with an equator at y =
    // -0.5, so the band between these two rings is the straight part.
    for (int s = 0; s <= capStacks; ++s, ++rings) {
        float phi = glm::half_pi<float>() * static_cast<float>(s) / static_cast<float>(capStacks);
        addRing(slices, 0.5f + 0.5f * std::sin(phi), 0.5f * std::cos(phi), std::sin(phi), std::cos(phi));
    }
    // One call is enough because both loops add their rings from bottom to top without a gap.
    joinRings(slices, first, rings);
}

}  // namespace hosts::desktop
