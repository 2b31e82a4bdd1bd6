/*
 * Moves an upright capsule through the physics world by sweeping it rather than by applying
 * forces. Each move pushes the capsule out of overlaps, lifts it, slides it across and drops it
 * again, with Sweeper running the Bullet queries through two callbacks that ignore the
 * controller's own object and its children. The result goes to the transform, the velocity and the
 * contact flags. m_grounded carries over from one move to the next, where it decides whether the
 * capsule may step up.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"

namespace engine::physics {

using detail::Access;
using detail::toBt;
using detail::toGlm;

namespace {

// The capsule keeps this far from what it slides along, so the next sweep does not start in contact.
constexpr float kGap = 0.005f;
// Each pass deals with one surface; motion left after the last pass is dropped.
constexpr int kSlideIterations = 4;
constexpr int kRecoverIterations = 4;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// Finds the object's owner through Bullet's user pointer, taking the collider before the body, and
// climbs its parents looking for self. An object without an owner counts as foreign and can
// therefore block.
bool belongsTo(const GameObject& self, const btCollisionObject* object) {
    const auto* owner = static_cast<const detail::ObjectOwner*>(object->getUserPointer());
    if (owner == nullptr) {
        return false;
    }
    const GameObject* o = owner->collider != nullptr ? &owner->collider->gameObject()
                          : owner->body != nullptr   ? &owner->body->gameObject()
                                                     : nullptr;
    for (; o != nullptr; o = o->parent()) {
        if (o == &self) {
            return true;
        }
    }
    return false;
}

// What the capsule may bump into: solid colliders that are not part of its own object or children.
bool blocks(const GameObject& self, const btCollisionObject* object) {
    return object->hasContactResponse() && !belongsTo(self, object);
}

class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback {
public:
    // The direction is normalised, so the two points must differ; sweep turns away near-zero moves
    // before it gets here.
    SweepCallback(const GameObject& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), m_self(self), m_direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(m_self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Surfaces the capsule moves away from or along do not stop it.
        if (normal.dot(m_direction) > -1e-4f) {
            // Returning the current closest fraction ignores this hit and lets the sweep go on
            // looking. Otherwise the floor a capsule rests on could stop it from walking.
            return m_closestHitFraction;
        }
        return ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    }

private:
    const GameObject& m_self;
    btVector3 m_direction;
};

class PenetrationCallback : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCallback(const GameObject& self, const btCollisionObject* probe)
        : m_self(self), m_probe(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return blocks(m_self, static_cast<const btCollisionObject*>(proxy->m_clientObject));
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet reports overlap as a negative distance, so -0.02 is a depth of 0.02.
        float depth = -cp.getDistance();
        if (depth <= 0.0f) {
            return 0.0f;
        }
        // The normal on B points towards A; the probe is pushed along it when it is A.
        btVector3 normal = w0->getCollisionObject() == m_probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        // Only the deepest contact is kept; recover applies its push and then measures again.
        if (depth > deepest) {
            deepest = depth;
            push = toGlm(normal) * depth;
        }
        return 0.0f;
    }

    float deepest = 0.0f;
    glm::vec3 push{0.0f};

private:
    const GameObject& m_self;
    const btCollisionObject* m_probe;
};

struct Sweeper {
    btDiscreteDynamicsWorld& world;
    const GameObject& self;
    btConvexShape& shape;

    struct Hit {
        bool hit = false;
        float fraction = 1.0f;
        glm::vec3 normal{0.0f};
    };

    // Sweeps without rotation, so the capsule stays upright however its object is turned. The hit
    // fraction is a share of the way from `from` to `to`.
    Hit sweep(glm::vec3 from, glm::vec3 to) const {
        Hit out;
        if (glm::distance(from, to) < 1e-6f) {
            return out;
        }
        btTransform a(btQuaternion::getIdentity(), toBt(from));
        btTransform b(btQuaternion::getIdentity(), toBt(to));
        SweepCallback callback(self, a.getOrigin(), b.getOrigin());
        world.convexSweepTest(&shape, a, b, callback);
        if (callback.hasHit()) {
            out.hit = true;
            out.fraction = callback.m_closestHitFraction;
            out.normal = glm::normalize(toGlm(callback.m_hitNormalWorld));
        }
        return out;
    }

    /// Moves `position` along `motion`, sliding along what it meets; returns the last surface normal met.
    void slide(glm::vec3& position, glm::vec3 motion, float minWalkableY, bool flattenSteep,
               std::uint32_t& flags, std::uint32_t sideFlag) const {
        glm::vec3 remaining = motion;
        for (int i = 0; i < kSlideIterations; ++i) {
            float length = glm::length(remaining);
            if (length < 1e-5f) {
                return;
            }
            Hit hit = sweep(position, position + remaining);
            if (!hit.hit) {
                position += remaining;
                return;
            }
            glm::vec3 direction = remaining / length;
            // Stops kGap short of the surface: a hit halfway along a length of 1 gives 0.495. The
            // clamp prevents a step backwards when the surface is closer than the gap.
            float travel = std::max(0.0f, hit.fraction * length - kGap);
            position += direction * travel;
            glm::vec3 normal = hit.normal;
            // The y of a unit normal is the cosine of the slope, so a smaller value means a
            // steeper surface.
            if (normal.y < minWalkableY) {
                flags |= sideFlag;
                if (flattenSteep) {
                    // A wall or a slope too steep to walk blocks like a wall: no climbing up it.
                    normal.y = 0.0f;
                    // A surface facing straight up or down has no horizontal part left to slide
                    // along, so the motion ends here.
                    if (glm::length(normal) < 1e-4f) {
                        return;
                    }
                    normal = glm::normalize(normal);
                }
            } else {
                flags |= CollisionFlags::Below;
            }
            glm::vec3 leftover = remaining - direction * travel;
            // Removes the part of the motion that goes into the surface: (1, 0, -1) against normal
            // (0, 0, 1) leaves (1, 0, 0).
            remaining = leftover - normal * glm::dot(leftover, normal);
        }
    }

    // The probe is never added to the world; it only lends the shape to contactTest. One push can
    // expose another overlap, so the test repeats, up to kRecoverIterations times, until at most
    // 1e-4 is left.
    void recover(glm::vec3& position) const {
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        for (int i = 0; i < kRecoverIterations; ++i) {
            probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(position)));
            PenetrationCallback callback(self, &probe);
            world.contactTest(&probe, callback);
            if (callback.deepest <= 1e-4f) {
                return;
            }
            position += callback.push;
        }
    }
};

}  // namespace

void CharacterController::setRadius(float radius) {
    m_radius = std::abs(radius);
    shapeChanged();
}

void CharacterController::setHeight(float height) {
    m_height = std::abs(height);
    shapeChanged();
}

void CharacterController::setSlopeLimit(float degrees) {
    m_slopeLimit = std::clamp(degrees, 0.0f, 90.0f);
}

// This and the setters below affect only move, not the capsule itself, so they do not call
// shapeChanged.
void CharacterController::setStepOffset(float offset) {
    m_stepOffset = std::max(0.0f, offset);
}

void CharacterController::setSkinWidth(float width) {
    m_skinWidth = std::max(0.0f, width);
}

void CharacterController::setMinMoveDistance(float distance) {
    m_minMoveDistance = std::max(0.0f, distance);
}

// The axis is fixed to Y. Radius 0.5 and height 2 at scale (3, 1, 1) give radius 1.5 and height 3,
// since the height may not fall below two radii.
void CharacterController::describe(glm::vec3 scale, ColliderShape& out) const {
    out.kind = ShapeKind::Capsule;
    out.center = center() * scale;
    out.direction = 1;
    out.radius = m_radius * std::max(scale.x, scale.z);
    out.height = std::max(m_height * scale.y, 2.0f * out.radius);
}

// `motion` is a displacement for this call, not a speed. Without a collider state, or below the
// minimum distance, the velocity becomes zero while m_grounded and m_flags keep their earlier
// values.
std::uint32_t CharacterController::move(glm::vec3 motion) {
    detail::ColliderState* state = Access::find(*this);
    if (state == nullptr || glm::length(motion) < m_minMoveDistance) {
        m_velocity = glm::vec3(0.0f);
        return CollisionFlags::None;
    }
    PhysicsWorld& physics = *state->world;
    Access::prepareQuery(physics);
    btDiscreteDynamicsWorld& world = Access::state(physics).world;

    Transform& t = transform();
    ColliderShape s;
    describe(glm::abs(t.lossyScale()), s);
    // Bullet's capsule height leaves out the caps: radius 0.5 and height 2 give 1.
    btCapsuleShape shape(s.radius, std::max(0.0f, s.height - 2.0f * s.radius));
    Sweeper sweeper{world, gameObject(), shape};

    // From here on `position` is the capsule's centre, not the object's origin; the offset is
    // taken off again when the transform is written.
    glm::vec3 offset = t.rotation() * s.center;
    glm::vec3 start = t.position() + offset;
    glm::vec3 position = start;
    sweeper.recover(position);

    // A limit of 45 degrees gives about 0.707; the small allowance keeps a slope exactly at the
    // limit walkable.
    float minWalkableY = std::cos(glm::radians(m_slopeLimit)) - 1e-4f;
    std::uint32_t flags = CollisionFlags::None;
    float vertical = motion.y;
    glm::vec3 horizontal(motion.x, 0.0f, motion.z);
    bool walking = glm::length(horizontal) > 1e-6f;
    // Only a walk that starts on the ground without upward motion gets the lift, so a jump is not
    // raised by the step height as well.
    float stepUp = walking && m_grounded && vertical <= 0.0f ? m_stepOffset : 0.0f;

    // Up: the step lift and any upward part of the motion.
    float rise = stepUp + std::max(vertical, 0.0f);
    float lifted = 0.0f;
    if (rise > 0.0f) {
        Sweeper::Hit hit = sweeper.sweep(position, position + kUp * rise);
        lifted = hit.hit ? std::max(0.0f, hit.fraction * rise - kGap) : rise;
        position += kUp * lifted;
        if (hit.hit && vertical > 0.0f) {
            flags |= CollisionFlags::Above;
        }
    }
    // Only the lift really gained is undone later: if a ceiling allows 0.2 of a 0.3 step, 0.2 is
    // taken back.
    float stepLifted = std::min(lifted, stepUp);

    // Across: slide along walls; too steep a slope counts as a wall.
    if (walking) {
        sweeper.slide(position, horizontal, minWalkableY, true, flags, CollisionFlags::Sides);
    }

    // Down: undo the step lift, fall the downward part, and feel for ground a little further.
    float drop = stepLifted + std::max(-vertical, 0.0f);
    bool grounded = false;
    if (vertical <= 0.0f) {
        // The extra skin width detects ground without pulling the capsule onto it. With drop 0.1,
        // skin 0.08 and a hit at 0.15, it moves down 0.1 and still counts as grounded.
        float probe = drop + m_skinWidth;
        Sweeper::Hit hit = sweeper.sweep(position, position - kUp * probe);
        if (hit.hit) {
            float reach = std::max(0.0f, hit.fraction * probe - kGap);
            float moved = std::min(reach, drop);
            position -= kUp * moved;
            if (hit.normal.y >= minWalkableY) {
                grounded = true;
                flags |= CollisionFlags::Below;
            } else if (drop - moved > 1e-5f) {
                // Too steep to stand on: the rest of the fall slides down along it.
                std::uint32_t ignored = 0;
                // The normal is not flattened here, since its vertical part is what turns the fall
                // into a slide down the slope. The flags go to a throwaway because Sides is set
                // directly below.
                sweeper.slide(position, -kUp * (drop - moved), minWalkableY, false, ignored, 0);
                flags |= CollisionFlags::Sides;
            }
        } else {
            position -= kUp * drop;
        }
    } else if (lifted + 1e-5f < rise) {
        flags |= CollisionFlags::Above;
    }

    t.setPosition(position - offset);
    float dt = Time::deltaTime();
    // Measured from the distance covered, including any push out of an overlap, so a blocked move
    // reports less than was asked for.
    m_velocity = dt > 0.0f ? (position - start) / dt : glm::vec3(0.0f);
    m_grounded = grounded;
    m_flags = flags;
    return flags;
}

}  // namespace engine::physics
