/*
 * Places a collider's local volume in the world and answers bounds and nearest-point questions
 * about it, while keeping the physics world informed of changes. Each question calls shape()
 * afresh, which lets the derived class describe its volume and then applies the object's pose, so
 * the answers follow the current transform. Enabling registers the collider and disabling or
 * destroying it removes it; in between, m_state links it to its world, and without that link
 * setting changes are only stored.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {

namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

glm::vec3 closestOnSegment(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    glm::vec3 ab = b - a;
    float len2 = glm::dot(ab, ab);
    // A capsule no longer than its diameter has both ends in one point, and dividing by its zero
    // length would give NaN.
    if (len2 < 1e-12f) {
        return a;
    }
    float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// Clamping in the box's own frame leaves an inside point unchanged and moves an outside one to the
// nearest face, edge or corner.
glm::vec3 closestOnBox(glm::vec3 p, glm::vec3 center, glm::quat rotation, glm::vec3 size) {
    glm::vec3 local = glm::inverse(rotation) * (p - center);
    glm::vec3 half = size * 0.5f;
    return center + rotation * glm::clamp(local, -half, half);
}

// Closest point of a triangle to p, by the regions of the triangle's edges and corners.
glm::vec3 closestOnTriangle(glm::vec3 p, glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    // The corners are tested before the edges and the interior comes last, since each later
    // formula relies on the earlier regions being ruled out. A triangle shrunk to one point
    // returns at the first test, before any division.
    glm::vec3 ab = b - a;
    glm::vec3 ac = c - a;
    glm::vec3 ap = p - a;
    float d1 = glm::dot(ab, ap);
    float d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) {
        return a;
    }
    glm::vec3 bp = p - b;
    float d3 = glm::dot(ab, bp);
    float d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) {
        return b;
    }
    // vc, and vb and va below, are unnormalised barycentric weights of c, b and a; one that is not
    // positive puts p on or beyond the opposite edge. Since d1 - d3 is the squared length of ab,
    // the quotient is the fraction along the edge: with ab 4 long and p 1 along it, 4 / (4 + 12) =
    // 0.25.
    float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) {
        return a + ab * (d1 / (d1 - d3));
    }
    glm::vec3 cp = p - c;
    float d5 = glm::dot(ab, cp);
    float d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) {
        return c;
    }
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) {
        return a + ac * (d2 / (d2 - d6));
    }
    float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) {
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// Sums how far each rotated half edge reaches along the world axes. A cube of size 2 turned 45
// degrees about Y reaches 0.71 + 0.71, about 1.41, along X and Z.
Bounds boxBounds(glm::vec3 center, glm::quat rotation, glm::vec3 size) {
    glm::mat3 r = glm::mat3_cast(rotation);
    glm::vec3 half = size * 0.5f;
    glm::vec3 extent = glm::abs(r[0]) * half.x + glm::abs(r[1]) * half.y + glm::abs(r[2]) * half.z;
    return {center - extent, center + extent};
}

// Gives the centres of the two caps, not the tips: height 2 and radius 0.5 put them 0.5 from the
// centre. A height below the diameter is clamped, which leaves a sphere.
void capsuleEnds(const ColliderShape& s, glm::vec3& a, glm::vec3& b) {
    float half = std::max(0.0f, s.height * 0.5f - s.radius);
    glm::vec3 axis = s.axis();
    a = s.center - axis * half;
    b = s.center + axis * half;
}

}  // namespace

Collider::Collider() = default;

// Copies the settings but not m_state, so a clone starts unregistered and gets its own entry when
// it is enabled.
Collider::Collider(const Collider& other)
    : Component(other), m_isTrigger(other.m_isTrigger), m_center(other.m_center) {}

// The derived part is already destroyed here, so removal must not depend on kind() or describe(),
// which are pure virtual at this level.
Collider::~Collider() {
    if (m_state) {
        m_state->world->removeCollider(*this);
    }
}

void Collider::onEnable() {
    PhysicsWorld::get().addCollider(*this);
}

void Collider::onDisable() {
    if (m_state) {
        m_state->world->removeCollider(*this);
    }
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger == m_isTrigger) {
        return;
    }
    // A collider changing kind ends its contacts and starts afresh.
    PhysicsWorld* world = m_state ? m_state->world : nullptr;
    // Removal comes before the flag changes, so the world ends the old contacts while the collider
    // still reports its old kind.
    if (world != nullptr) {
        world->removeCollider(*this);
    }
    m_isTrigger = trigger;
    if (world != nullptr && isActiveAndEnabled()) {
        world->addCollider(*this);
    }
}

void Collider::setCenter(glm::vec3 center) {
    m_center = center;
    shapeChanged();
}

void Collider::shapeChanged() {
    if (m_state) {
        m_state->world->rebuildCollider(*this);
    }
}

ColliderShape Collider::shape() const {
    const Transform& t = transform();
    ColliderShape s;
    // The absolute scale keeps a mirrored object from producing negative sizes.
    describe(glm::abs(t.lossyScale()), s);
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();
    glm::quat frame = followsRotation() ? rotation : kIdentity;
    // The offset turns with the object even when followsRotation() is false; only the volume's own
    // orientation then stays upright.
    glm::vec3 origin = position + rotation * s.center;
    s.center = origin;
    s.rotation = frame;
    for (MeshBox& box : s.boxes) {
        box.center = origin + frame * box.center;
        box.rotation = frame * box.rotation;
    }
    for (MeshTriangle& tri : s.triangles) {
        tri.a = origin + frame * tri.a;
        tri.b = origin + frame * tri.b;
        tri.c = origin + frame * tri.c;
    }
    return s;
}

Bounds Collider::bounds() const {
    ColliderShape s = shape();
    switch (s.kind) {
        case ShapeKind::Box:
            return boxBounds(s.center, s.rotation, s.size);
        case ShapeKind::Sphere:
            return {s.center - glm::vec3(s.radius), s.center + glm::vec3(s.radius)};
        case ShapeKind::Capsule: {
            glm::vec3 a;
            glm::vec3 b;
            capsuleEnds(s, a, b);
            return {glm::min(a, b) - glm::vec3(s.radius), glm::max(a, b) + glm::vec3(s.radius)};
        }
        case ShapeKind::Mesh: {
            if (s.boxes.empty() && s.triangles.empty()) {
                return {s.center, s.center};
            }
            // Starting inside out lets the first primitive set both corners, which is why a mesh
            // without primitives has to return earlier.
            constexpr float big = std::numeric_limits<float>::max();
            Bounds out{glm::vec3(big), glm::vec3(-big)};
            for (const MeshBox& box : s.boxes) {
                out.encapsulate(boxBounds(box.center, box.rotation, box.size));
            }
            for (const MeshTriangle& tri : s.triangles) {
                out.encapsulate(tri.a);
                out.encapsulate(tri.b);
                out.encapsulate(tri.c);
            }
            return out;
        }
    }
    return {};
}

glm::vec3 Collider::closestPoint(glm::vec3 p) const {
    ColliderShape s = shape();
    switch (s.kind) {
        case ShapeKind::Box:
            return closestOnBox(p, s.center, s.rotation, s.size);
        case ShapeKind::Sphere: {
            glm::vec3 d = p - s.center;
            float len = glm::length(d);
            // The inside test also covers p at the exact centre, where len is zero and there is no
            // direction to scale.
            return len <= s.radius ? p : s.center + d * (s.radius / len);
        }
        case ShapeKind::Capsule: {
            glm::vec3 a;
            glm::vec3 b;
            capsuleEnds(s, a, b);
            glm::vec3 onAxis = closestOnSegment(p, a, b);
            glm::vec3 d = p - onAxis;
            float len = glm::length(d);
            return len <= s.radius ? p : onAxis + d * (s.radius / len);
        }
        case ShapeKind::Mesh: {
            // A mesh without primitives answers with its origin. Squared distances are enough for
            // comparing candidates, and on a tie the earlier one stays.
            glm::vec3 best = s.center;
            float bestDistance = std::numeric_limits<float>::max();
            auto consider = [&](glm::vec3 q) {
                float d = glm::dot(q - p, q - p);
                if (d < bestDistance) {
                    bestDistance = d;
                    best = q;
                }
            };
            for (const MeshBox& box : s.boxes) {
                consider(closestOnBox(p, box.center, box.rotation, box.size));
            }
            for (const MeshTriangle& tri : s.triangles) {
                consider(closestOnTriangle(p, tri.a, tri.b, tri.c));
            }
            return best;
        }
    }
    return p;
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!m_state) {
        return nullptr;
    }
    return m_state->body != nullptr ? m_state->body : m_state->owner.body;
}

int Collider::layer() const {
    return gameObject().layer();
}

const std::string& Collider::tag() const {
    return gameObject().tag();
}

}  // namespace engine::physics
