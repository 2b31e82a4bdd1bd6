// The physics world's ray, swept-sphere and overlap queries. Rays and sweeps share one collector:
// Bullet hands each a different callback kind, but what counts as a hit, which collider it names and
// whether the nearest or every hit is kept is the same for both.

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/ray_primitives.h"

namespace engine::physics {

using namespace detail;

namespace {

/// One collider a query met, as far along as `fraction` of its length.
struct QueryHit {
    // The collider struck. For a body made of several parts it is the one part that was hit, as
    // worked out in take.
    Collider* collider;
    // Runs from 0 at the query's start to 1 at its end. castRay and sweep multiply it by the reach
    // to get a distance, so 0.25 over a reach of 40 is 10.
    btScalar fraction;
    // In world space by the time it is stored, since take rotates normals that arrive in the
    // object's frame.
    btVector3 normal;
    // Filled in for sweeps only. Rays pass zeros here, and castRay works the point out from the
    // distance instead.
    btVector3 point;
};

// Keeps the hits of a ray or a sweep: the nearest accepted collider, or every accepted collider once
// at its nearest. A body's parts are checked one by one as they are hit.
class HitCollector {
public:
    HitCollector(std::uint32_t mask, QueryTriggers triggers, bool all)
        : m_mask(mask), m_triggers(triggers == QueryTriggers::Collide), m_all(all) {}

    /// Sets a Bullet callback's own filter to this query's layers.
    template <class Callback>
    void configure(Callback& callback) const {
        callback.m_collisionFilterGroup = -1;
        callback.m_collisionFilterMask = static_cast<int>(m_mask);
    }

    // The early check, made on a whole object before its shape is tested. An object whose owner
    // names no single collider passes here whatever its layers, because its parts may differ; take
    // then judges the part that was really hit.
    bool wants(const btBroadphaseProxy* proxy) const {
        const ObjectOwner* owner = ownerOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (owner == nullptr) {
            return false;
        }
        return owner->collider == nullptr || queryAccepts(*owner->collider, m_mask, m_triggers);
    }

    /// Offers a hit; returns whether it was taken. `normal` is in the object's frame unless
    /// `normalInWorldSpace`.
    bool take(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* shapeInfo,
              btScalar fraction, const btVector3& normal, bool normalInWorldSpace, const btVector3& point) {
        // For a compound Bullet puts the index of the child shape in m_triangleIndex, which is how
        // the hit part is told from its neighbours. Hits without shape info, such as the ones
        // RayWalker reports, use -1.
        Collider* c = colliderOf(object, shapeInfo != nullptr ? shapeInfo->m_triangleIndex : -1);
        if (c == nullptr || !queryAccepts(*c, m_mask, m_triggers)) {
            return false;
        }
        QueryHit hit{c, fraction,
                     normalInWorldSpace ? normal : object->getWorldTransform().getBasis() * normal, point};
        // The new hit replaces the old one without comparing fractions. This relies on the
        // callbacks lowering m_closestHitFraction after each hit taken, so that nothing farther
        // than the kept hit is offered.
        if (!m_all) {
            m_found.assign(1, hit);
            return true;
        }
        // One collider can be offered several times, for instance by several triangles of a mesh.
        // Hits at 0.6, 0.4 and 0.5 leave a single entry at 0.4.
        auto same =
            std::find_if(m_found.begin(), m_found.end(), [c](const QueryHit& f) { return f.collider == c; });
        if (same == m_found.end()) {
            m_found.push_back(hit);
        } else if (fraction < same->fraction) {
            *same = hit;
        }
        return true;
    }

    /// Whether only the nearest hit is kept, so every hit taken shortens the query.
    bool nearestOnly() const { return !m_all; }
    const std::vector<QueryHit>& found() const { return m_found; }

private:
    std::uint32_t m_mask;
    bool m_triggers;
    bool m_all;
    std::vector<QueryHit> m_found;
};

// Passes Bullet's ray hits, and those RayWalker computes itself, to the shared collector. The
// collector is held by reference and must outlive the callback.
class RayCallback : public btCollisionWorld::RayResultCallback {
public:
    explicit RayCallback(HitCollector& hits) : m_hits(hits) {
        hits.configure(*this);
        // Selects Bullet's GJK cast for convex shapes. It matters for the convex parts of compound
        // bodies, since a box, sphere or capsule standing alone is answered by RayWalker.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_hits.wants(proxy); }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (m_hits.take(r.m_collisionObject, r.m_localShapeInfo, r.m_hitFraction, r.m_hitNormalLocal,
                        normalInWorldSpace, btVector3(0.0f, 0.0f, 0.0f))) {
            m_collisionObject = r.m_collisionObject;
            // Shortening the ray lets later tests skip whatever lies farther away. When every hit
            // is wanted the fraction has to stay at 1, or colliders behind the first one would be
            // lost.
            if (m_hits.nearestOnly()) {
                m_closestHitFraction = r.m_hitFraction;
            }
        }
        return m_closestHitFraction;
    }

private:
    HitCollector& m_hits;
};

class SweepCallback : public btCollisionWorld::ConvexResultCallback {
public:
    explicit SweepCallback(HitCollector& hits) : m_hits(hits) { hits.configure(*this); }

    bool needsCollision(btBroadphaseProxy* proxy) const override { return m_hits.wants(proxy); }

    // Works as the ray version does, but hands on Bullet's contact point: the place where a swept
    // sphere touches lies on its surface and cannot be derived from the distance along the path.
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (m_hits.take(r.m_hitCollisionObject, r.m_localShapeInfo, r.m_hitFraction, r.m_hitNormalLocal,
                        normalInWorldSpace, r.m_hitPointLocal) &&
            m_hits.nearestOnly()) {
            m_closestHitFraction = r.m_hitFraction;
        }
        return m_closestHitFraction;
    }

private:
    HitCollector& m_hits;
};

// Walks the broadphase along a ray like Bullet's own ray test, but answers boxes, spheres and capsules
// exactly itself and leaves only compound bodies and meshes to Bullet.
class RayWalker : public btBroadphaseRayCallback {
public:
    // Fills the fields the broadphase reads to test boxes against the ray. From (0,0,0) to
    // (0,0,-20) the direction is (0,0,-1), the z inverse is -1 with its sign flag set, and
    // m_lambda_max is 20. The two ends must differ, as the direction is normalized.
    RayWalker(const btVector3& from, const btVector3& to, RayCallback& callback)
        : m_from(from), m_to(to), m_callback(callback) {
        m_fromTransform.setIdentity();
        m_fromTransform.setOrigin(from);
        m_toTransform.setIdentity();
        m_toTransform.setOrigin(to);
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to an axis gets a huge inverse in place of a division by zero.
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // A hit at fraction 0 cannot be beaten, so the remaining objects need no test. This arises
        // only in nearest mode, where hits lower the fraction.
        if (m_callback.m_closestHitFraction == 0.0f) {
            return false;
        }
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!m_callback.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) {
            return true;
        }
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        int type = shape->getShapeType();
        if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE &&
            type != CAPSULE_SHAPE_PROXYTYPE) {
            // Bullet reports what it finds here straight to m_callback, so there is no result to
            // handle afterwards.
            btCollisionWorld::rayTestSingle(m_fromTransform, m_toTransform,
                                            const_cast<btCollisionObject*>(object), shape, pose, m_callback);
            return true;
        }
        // The primitive tests expect a volume centred on the origin, so the ray is moved into the
        // object's frame. The start takes the whole inverse pose, the direction only its rotation.
        // The direction keeps its full length, which makes the returned t a fraction of the whole
        // ray, directly comparable with m_closestHitFraction.
        btTransform inverse = pose.inverse();
        glm::vec3 o = toGlm(inverse * m_from);
        glm::vec3 d = toGlm(inverse.getBasis() * (m_to - m_from));
        std::optional<PrimitiveHit> hit;
        if (type == BOX_SHAPE_PROXYTYPE) {
            // Bullet keeps a box's half extents reduced by the collision margin; the margin is
            // added back to test the full size.
            hit = rayBox(o, d, toGlm(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin()));
        } else if (type == SPHERE_SHAPE_PROXYTYPE) {
            hit = raySphere(o, d, static_cast<const btSphereShape*>(shape)->getRadius());
        } else {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            // getHalfHeight measures the segment between the cap centres, as rayCapsule expects.
            // With a half height of 1 and a radius of 0.5 the capsule is 3 long overall.
            hit = rayCapsule(o, d, capsule->getUpAxis(), capsule->getHalfHeight(), capsule->getRadius());
        }
        // In nearest mode an equally near hit still counts, so of two colliders at the same
        // fraction the one visited later is kept.
        if (hit && hit->t <= m_callback.m_closestHitFraction) {
            // The normal is turned to world space here, and the flag passed below says so;
            // otherwise take would rotate it a second time.
            btVector3 normal = pose.getBasis() * toBt(hit->normal);
            btCollisionWorld::LocalRayResult result(object, nullptr, normal, hit->t);
            m_callback.addSingleResult(result, true);
        }
        return true;
    }

private:
    btVector3 m_from;
    btVector3 m_to;
    btTransform m_fromTransform;
    btTransform m_toTransform;
    RayCallback& m_callback;
};

// Gathers the colliders touching a probe object. It keeps Bullet's default needsCollision, so the
// group and mask set in the constructor do the first filtering, and queryAccepts then judges each
// collider.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject* probe, std::uint32_t mask, QueryTriggers triggers)
        : m_probe(probe), m_mask(mask), m_triggers(triggers == QueryTriggers::Collide) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = static_cast<int>(mask);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // Bullet also reports pairs that are merely close. A positive distance is a gap, so only
        // touching or penetrating points count as overlap.
        if (cp.getDistance() > 0.0f) {
            return 0.0f;
        }
        // The probe may come as either object of the pair, and the part index must be taken from
        // the same side as the other object.
        bool firstIsProbe = w0->getCollisionObject() == m_probe;
        const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = colliderOf(other, firstIsProbe ? index1 : index0);
        // A collider can yield several contact points, so it is added only if it is not yet in the
        // list.
        if (c != nullptr && queryAccepts(*c, m_mask, m_triggers) &&
            std::find(found.begin(), found.end(), c) == found.end()) {
            found.push_back(c);
        }
        return 0.0f;
    }

    std::vector<Collider*> found;

private:
    const btCollisionObject* m_probe;
    std::uint32_t m_mask;
    bool m_triggers;
};

// Limits a query to kFar, so an infinite maxDistance still gives a finite end point.
float rayLength(float maxDistance) {
    return std::min(maxDistance, PhysicsWorld::kFar);
}

RaycastHit hitOf(const QueryHit& f, float distance, glm::vec3 point, glm::vec3 normal) {
    RaycastHit hit;
    hit.distance = distance;
    hit.point = point;
    hit.normal = normal;
    hit.collider = Ref<Collider>(f.collider);
    hit.rigidbody = Ref<Rigidbody>(f.collider->attachedRigidbody());
    return hit;
}

// Shared by raycast and raycastAll. For direction (0,0,5) and maxDistance 20 the ray ends 20 units
// along +z; a hit at fraction 0.25 becomes distance 5, five units from the origin.
std::vector<RaycastHit> castRay(WorldState& ws, glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                std::uint32_t layerMask, QueryTriggers triggers, bool all) {
    std::vector<RaycastHit> hits;
    float length = glm::length(direction);
    // Written as a negated comparison so that a NaN distance is turned away along with zero and
    // negative ones.
    if (length < 1e-8f || !(maxDistance > 0.0f)) {
        return hits;
    }
    // Must come before the broadphase walk, which would otherwise meet objects where they stood
    // before their transforms changed.
    Access::prepareQuery(ws.owner);
    glm::vec3 dir = direction / length;
    float reach = rayLength(maxDistance);
    HitCollector collector(layerMask, triggers, all);
    RayCallback callback(collector);
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + dir * reach);
    RayWalker walker(from, to, callback);
    ws.broadphase.rayTest(from, to, walker);
    hits.reserve(collector.found().size());
    for (const QueryHit& f : collector.found()) {
        float distance = f.fraction * reach;
        hits.push_back(hitOf(f, distance, origin + dir * distance, glm::normalize(toGlm(f.normal))));
    }
    return hits;
}

// Shared by sphereCast and sphereCastAll. Unlike castRay it does not bring the colliders up to
// date, so callers have to run prepareQuery first.
std::vector<RaycastHit> sweep(WorldState& ws, glm::vec3 origin, float radius, glm::vec3 direction,
                              float maxDistance, std::uint32_t layerMask, QueryTriggers triggers, bool all) {
    std::vector<RaycastHit> hits;
    float length = glm::length(direction);
    if (length < 1e-8f || !(maxDistance > 0.0f) || !(radius > 0.0f)) {
        return hits;
    }
    glm::vec3 dir = direction / length;
    float reach = rayLength(maxDistance);
    btSphereShape sphere(radius);
    HitCollector collector(layerMask, triggers, all);
    SweepCallback callback(collector);
    btTransform from = toBt(origin, kIdentity);
    btTransform to = toBt(origin + dir * reach, kIdentity);
    ws.world.convexSweepTest(&sphere, from, to, callback);
    hits.reserve(collector.found().size());
    for (const QueryHit& f : collector.found()) {
        glm::vec3 normal = toGlm(f.normal);
        // A normal too short to normalize would turn into NaN, so the reverse of the sweep
        // direction stands in for it.
        hits.push_back(hitOf(f, f.fraction * reach, toGlm(f.point),
                             glm::length(normal) > 1e-8f ? glm::normalize(normal) : -dir));
    }
    return hits;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
    // With the last argument false the collector holds one hit at most, so the front one is the
    // nearest.
    std::vector<RaycastHit> hits =
        castRay(*m_state, origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggers triggers) {
    return castRay(*m_state, origin, direction, maxDistance, layerMask, triggers, true);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                   float maxDistance, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    prepareQuery();
    std::vector<RaycastHit> hits =
        sweep(*m_state, origin, radius, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) {
        return std::nullopt;
    }
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::sphereCastAll(glm::vec3 origin, float radius, glm::vec3 direction,
                                                    float maxDistance, std::uint32_t layerMask,
                                                    QueryTriggers triggers) {
    prepareQuery();
    return sweep(*m_state, origin, radius, direction, maxDistance, layerMask, triggers, true);
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    if (!(radius > 0.0f)) {
        return {};
    }
    prepareQuery();
    btSphereShape sphere(radius);
    // The probe is never added to the world. It and its shape live on the stack, which is enough
    // because contactTest finishes with them before returning.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(toBt(center, kIdentity));
    OverlapCollector collector(&probe, layerMask, triggers);
    m_state->world.contactTest(&probe, collector);
    return collector.found;
}

}  // namespace engine::physics
