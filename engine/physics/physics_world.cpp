/*
 * Mirrors collider and rigid body components into a Bullet world, steps that world, turns its
 * contacts into listener calls and answers ray, sweep and overlap queries. Between steps the
 * transforms lead: a sync compares matrices with those last seen and pushes differences into
 * Bullet. After a step, awake simulated bodies are written back to their transforms. A solid
 * collider under a body becomes a child of the body's compound shape, while triggers, meshes and
 * loose colliders get collision objects of their own. Queries and steps sync first, and listeners
 * run last in a step, since they may change the world.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/ray_primitives.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics {

using namespace detail;

namespace {

// Solid contacts count as touching within this gap, so resting bodies do not flicker in and out.
constexpr float kTouchGap = 0.01f;
// Bullet's default margin; thin boxes get a smaller one so the margin does not swallow them.
constexpr float kBoxMargin = 0.04f;
// Floor for half extents and radii, so a size of zero still builds a shape with some volume.
constexpr float kMinimumExtent = 1e-4f;

// A layer outside 0 to 31 gives no bit at all, so no mask matches it; the test also keeps the
// shift within the width of the type. Layer 5 gives 32.
std::uint32_t layerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 0u;
}

// Bullet keeps its filter bits in a signed int. The bit pattern is what counts: a mask with all 32
// layers set becomes -1.
int asFilter(std::uint32_t bits) {
    return static_cast<int>(bits);
}

// Slot in the upper 32 bits, generation in the lower, so keys sort by slot first. Contact pairs
// are ordered by this number and not by address, which keeps the order of listener calls
// independent of where objects lie in memory.
std::uint64_t keyOf(const Object& object) {
    ObjectId id = object.id();
    return (static_cast<std::uint64_t>(id.slot) << 32) | id.generation;
}

// Relies on the user pointer of a collision object being an ObjectOwner or null; makeStandalone
// and addBody set it. The probe of overlapSphere has none and yields null.
ObjectOwner* ownerOf(const btCollisionObject* object) {
    return static_cast<ObjectOwner*>(object->getUserPointer());
}

// The collider is asked first because a trigger that rides with a body has both fields set, and
// the hierarchy test needs the trigger's own object, not the body's.
const GameObject* objectOf(const ObjectOwner& owner) {
    if (owner.collider != nullptr) {
        return &owner.collider->gameObject();
    }
    return owner.body != nullptr ? &owner.body->gameObject() : nullptr;
}

// Walks up from the object, so it costs the depth of the hierarchy. A null object gives false.
bool isAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* o = object; o != nullptr; o = o->parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// Decides which pairs the narrow phase looks at. Two static colliders never need it; a trigger needs
// something that moves; solid contacts need a simulated body. Parts of one body, and colliders of one
// hierarchy that is not simulated, leave each other alone.
class PairFilter : public btOverlapFilterCallback {
public:
    // Bullet asks this when two boxes start to overlap and then keeps the pair, so an object whose
    // roles change must leave the world and enter it again, as becomeMoving and rebuildCompound
    // do.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        auto* a = static_cast<btCollisionObject*>(proxy0->m_clientObject);
        auto* b = static_cast<btCollisionObject*>(proxy1->m_clientObject);
        // Roles of both sides are merged, so one side may supply the trigger and the movement. A
        // resting trigger (1) and a resting box (0) give 1 and are refused; a moving trigger (3)
        // and the same box give 3 and are wanted; a kinematic body (2) and a box give 2 and are
        // refused.
        int roles = a->getUserIndex2() | b->getUserIndex2();
        bool wanted = (roles & ROLE_TRIGGER) != 0 ? (roles & (ROLE_MOVING | ROLE_DYNAMIC)) != 0
                                                  : (roles & ROLE_DYNAMIC) != 0;
        if (!wanted) {
            return false;
        }
        const ObjectOwner* oa = ownerOf(a);
        const ObjectOwner* ob = ownerOf(b);
        if (oa == nullptr || ob == nullptr) {
            return false;
        }
        // Also covers a trigger riding with the body, whose owner names that body. The null test
        // matters: two loose colliders both have no body and must not count as parts of one.
        if (oa->body != nullptr && oa->body == ob->body) {
            return false;
        }
        // With a simulated body in the pair the hierarchy is ignored, so such a body can still
        // touch a collider above or below it that is not one of its parts.
        if ((roles & ROLE_DYNAMIC) == 0) {
            const GameObject* ga = objectOf(*oa);
            const GameObject* gb = objectOf(*ob);
            if (isAncestorOrSelf(ga, gb) || isAncestorOrSelf(gb, ga)) {
                return false;
            }
        }
        return true;
    }
};

// Scale is already applied to the input. The compound and the triangle shape hold plain pointers
// into `parts` and `mesh`, so the result has to stay whole for as long as Bullet uses its shape. A
// mesh without primitives comes back with a null shape, which callers test.
BuiltShape buildShape(const ColliderShape& s) {
    BuiltShape out;
    auto box = [](glm::vec3 size) {
        // Bullet takes half extents: a size of 2 becomes 1, and a flat side of 0 becomes the
        // minimum.
        glm::vec3 half = glm::max(size * 0.5f, glm::vec3(kMinimumExtent));
        auto shape = std::make_unique<btBoxShape>(toBt(half));
        // The margin is at most a quarter of the smallest half extent. A cube of size 1 would
        // allow 0.125 and gets 0.04; a plate 0.02 thick has a half extent of 0.01 and gets 0.0025.
        shape->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
        return shape;
    };
    switch (s.kind) {
        case ShapeKind::Box:
            out.shape = box(s.size);
            break;
        case ShapeKind::Sphere:
            out.shape = std::make_unique<btSphereShape>(std::max(s.radius, kMinimumExtent));
            break;
        case ShapeKind::Capsule: {
            float radius = std::max(s.radius, kMinimumExtent);
            // Bullet's capsule height leaves out the round caps. Height 2 with radius 0.5 leaves a
            // cylinder of 1; height 0.8 with radius 0.5 would be negative, so it becomes 0 and the
            // capsule is a sphere.
            float cylinder = std::max(0.0f, s.height - 2.0f * radius);
            // 0 is the X axis and 2 the Z axis; other values fall through to Y.
            if (s.direction == 0) {
                out.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
            } else if (s.direction == 2) {
                out.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
            } else {
                out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
            }
            break;
        }
        case ShapeKind::Mesh: {
            // Leaves the shape null, so makeStandalone creates no collision object for this
            // collider.
            if (s.boxes.empty() && s.triangles.empty()) {
                break;
            }
            auto compound = std::make_unique<btCompoundShape>();
            for (const MeshBox& b : s.boxes) {
                auto part = box(b.size);
                compound->addChildShape(toBt(b.center, b.rotation), part.get());
                out.parts.push_back(std::move(part));
            }
            // The triangles share one tree shape under a single child. Their corners are already
            // in the collider's space, hence the identity transform. Bullet supports this kind of
            // shape only on objects that are not simulated, which fits mesh colliders refusing to
            // join bodies.
            if (!s.triangles.empty()) {
                out.mesh = std::make_unique<btTriangleMesh>();
                for (const MeshTriangle& t : s.triangles) {
                    out.mesh->addTriangle(toBt(t.a), toBt(t.b), toBt(t.c));
                }
                auto part = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true);
                compound->addChildShape(btTransform::getIdentity(), part.get());
                out.parts.push_back(std::move(part));
            }
            out.shape = std::move(compound);
            break;
        }
    }
    return out;
}

// glm matrices are stored by column, and the fourth column is the translation.
glm::vec3 pointOf(const glm::mat4& m) {
    return glm::vec3(m[3]);
}

// Keeps the order of what remains and does nothing when the value is absent.
template <class T>
void eraseValue(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// Layers are read from the colliders at query time, so a layer change needs no bookkeeping. A body's
// parts are checked one by one as they are hit.
bool wantsObject(const btCollisionObject* object, std::uint32_t mask, bool triggers) {
    const ObjectOwner* owner = ownerOf(object);
    if (owner == nullptr) {
        return false;
    }
    return owner->collider == nullptr || queryAccepts(*owner->collider, mask, triggers);
}

// A ray query: the nearest accepted collider, or every accepted collider once.
class RayCollector : public btCollisionWorld::RayResultCallback {
public:
    // The filter fields are filled in for completeness of Bullet's callback; needsCollision below
    // replaces the group and mask test, so layers and triggers are decided by wantsObject and
    // queryAccepts.
    RayCollector(std::uint32_t mask, QueryTriggers triggers, bool all)
        : m_mask(mask), m_triggers(triggers == QueryTriggers::Collide), m_all(all) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = asFilter(mask);
        // Chooses GJK casting for convex parts that go through rayTestSingle, instead of Bullet's
        // default sub-simplex caster.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return wantsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_mask, m_triggers);
    }

    // The closest fraction is how far Bullet still looks. In nearest mode each accepted hit
    // shortens it; in `all` mode it stays at its start value, so nothing behind a hit is cut off.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound body Bullet puts the index of the child into the triangle index. Without
        // shape info the part is -1, which is enough for a standalone object because colliderOf
        // does not need it there.
        int part = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = colliderOf(r.m_collisionObject, part);
        // A refused part leaves the fraction alone, so the ray goes on through it to what lies
        // behind.
        if (c == nullptr || !queryAccepts(*c, m_mask, m_triggers)) {
            return m_closestHitFraction;
        }
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (m_all) {
            // A body or mesh can report one collider several times. Its nearest hit is kept: after
            // fractions 0.6 and 0.3 the entry holds 0.3. Entries stay in the order of first
            // discovery.
            for (Found& f : found) {
                if (f.collider == c) {
                    if (r.m_hitFraction < f.fraction) {
                        f = {c, r.m_hitFraction, normal};
                    }
                    return m_closestHitFraction;
                }
            }
            found.push_back({c, r.m_hitFraction, normal});
            m_collisionObject = r.m_collisionObject;
            return m_closestHitFraction;
        }
        // Replaces the entry without comparing, which relies on hits being offered only within the
        // current closest fraction; process checks this for its own shapes and Bullet does for the
        // others.
        if (found.empty()) {
            found.push_back({c, r.m_hitFraction, normal});
        } else {
            found[0] = {c, r.m_hitFraction, normal};
        }
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }

    // The fraction runs from 0 at the start of the ray to 1 at its end. The normal is in world
    // space and is normalized later by the query.
    struct Found {
        Collider* collider;
        btScalar fraction;
        btVector3 normal;
    };
    std::vector<Found> found;

private:
    std::uint32_t m_mask;
    bool m_triggers;
    bool m_all;
};

// Walks the broadphase along a ray like Bullet's own ray test, but answers boxes, spheres and capsules
// exactly itself and leaves only compound bodies and meshes to Bullet.
class RayWalker : public btBroadphaseRayCallback {
public:
    // Fills in the fields Bullet's broadphase uses to test boxes against the ray. From the origin
    // to (0, 0, 10) the direction is (0, 0, 1), the inverse is (large, large, 1) and the greatest
    // distance is 10. The two points must differ, since normalizing divides by their distance.
    RayWalker(const btVector3& from, const btVector3& to, RayCollector& collector)
        : m_from(from), m_to(to), m_collector(collector) {
        m_fromTransform.setIdentity();
        m_fromTransform.setOrigin(from);
        m_toTransform.setIdentity();
        m_toTransform.setOrigin(to);
        btVector3 direction = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = direction.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at fraction 0. In `all` mode the fraction is not
        // lowered, so this does not end the walk.
        if (m_collector.m_closestHitFraction == 0.0f) {
            return false;
        }
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!m_collector.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) {
            return true;
        }
        const btCollisionShape* shape = object->getCollisionShape();
        const btTransform& pose = object->getWorldTransform();
        int type = shape->getShapeType();
        if (type != BOX_SHAPE_PROXYTYPE && type != SPHERE_SHAPE_PROXYTYPE &&
            type != CAPSULE_SHAPE_PROXYTYPE) {
            btCollisionWorld::rayTestSingle(m_fromTransform, m_toTransform,
                                            const_cast<btCollisionObject*>(object), shape, pose, m_collector);
            return true;
        }
        // The ray is moved into the shape's own frame, where the shape is centered and aligned
        // with its axes. The direction keeps its full length, so `t` is directly a fraction of the
        // ray: 0.3 on a ray of length 10 means 3 units.
        btTransform inverse = pose.inverse();
        glm::vec3 o = toGlm(inverse * m_from);
        glm::vec3 d = toGlm(inverse.getBasis() * (m_to - m_from));
        std::optional<PrimitiveHit> hit;
        if (type == BOX_SHAPE_PROXYTYPE) {
            // Half extents including the margin are the full size that buildShape asked for;
            // without it the box would be too small by the margin on each side.
            hit = rayBox(o, d, toGlm(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin()));
        } else if (type == SPHERE_SHAPE_PROXYTYPE) {
            hit = raySphere(o, d, static_cast<const btSphereShape*>(shape)->getRadius());
        } else {
            const auto* capsule = static_cast<const btCapsuleShape*>(shape);
            hit = rayCapsule(o, d, capsule->getUpAxis(), capsule->getHalfHeight(), capsule->getRadius());
        }
        // Equal fractions pass, so in nearest mode a later object at the same distance replaces
        // the earlier one. No shape info is needed, as only standalone objects carry a bare box,
        // sphere or capsule; a body has a compound or an empty shape.
        if (hit && hit->t <= m_collector.m_closestHitFraction) {
            // Turned back to world space here, which is why the collector is told the normal is
            // already in it.
            btVector3 normal = pose.getBasis() * toBt(hit->normal);
            btCollisionWorld::LocalRayResult result(object, nullptr, normal, hit->t);
            m_collector.addSingleResult(result, true);
        }
        return true;
    }

private:
    btVector3 m_from;
    btVector3 m_to;
    btTransform m_fromTransform;
    btTransform m_toTransform;
    RayCollector& m_collector;
};

// A swept-sphere query, nearest or all.
class SweepCollector : public btCollisionWorld::ConvexResultCallback {
public:
    // Works as RayCollector does: needsCollision takes over the filtering from the fields set
    // here.
    SweepCollector(std::uint32_t mask, QueryTriggers triggers, bool all)
        : m_mask(mask), m_triggers(triggers == QueryTriggers::Collide), m_all(all) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = asFilter(mask);
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return wantsObject(static_cast<const btCollisionObject*>(proxy->m_clientObject), m_mask, m_triggers);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int part = r.m_localShapeInfo != nullptr ? r.m_localShapeInfo->m_triangleIndex : -1;
        Collider* c = colliderOf(r.m_hitCollisionObject, part);
        if (c == nullptr || !queryAccepts(*c, m_mask, m_triggers)) {
            return m_closestHitFraction;
        }
        btVector3 normal = normalInWorldSpace
                               ? r.m_hitNormalLocal
                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // The hit point is kept as Bullet reports it, and sweep() hands it on as a world position
        // without transforming it.
        Found hit{c, r.m_hitFraction, normal, r.m_hitPointLocal};
        if (m_all) {
            for (Found& f : found) {
                // One entry per collider, holding the smallest fraction, however many parts or
                // triangles the sphere meets.
                if (f.collider == c) {
                    if (r.m_hitFraction < f.fraction) {
                        f = hit;
                    }
                    return m_closestHitFraction;
                }
            }
            found.push_back(hit);
            return m_closestHitFraction;
        }
        // In nearest mode the list holds at most one entry, and the lowered fraction limits what
        // Bullet offers next.
        if (found.empty()) {
            found.push_back(hit);
        } else {
            found[0] = hit;
        }
        m_closestHitFraction = r.m_hitFraction;
        return r.m_hitFraction;
    }

    struct Found {
        Collider* collider;
        btScalar fraction;
        btVector3 normal;
        btVector3 point;
    };
    std::vector<Found> found;

private:
    std::uint32_t m_mask;
    bool m_triggers;
    bool m_all;
};

// Gathers the colliders that a probe object overlaps. Here Bullet's own group and mask test stays
// in force, but objects enter the world with all bits set, so it passes them for a non-empty mask;
// the layer and trigger check happens per contact point.
class OverlapCollector : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject* probe, std::uint32_t mask, QueryTriggers triggers)
        : m_probe(probe), m_mask(mask), m_triggers(triggers == QueryTriggers::Collide) {
        m_collisionFilterGroup = -1;
        m_collisionFilterMask = asFilter(mask);
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap between the surfaces. Exactly 0 counts as overlapping.
        if (cp.getDistance() > 0.0f) {
            return 0.0f;
        }
        // Bullet may put the probe on either side, so the other object and its part index have to
        // be picked from the same side.
        bool firstIsProbe = w0->getCollisionObject() == m_probe;
        const btCollisionObject* other = firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = colliderOf(other, firstIsProbe ? index1 : index0);
        // A pair can have several contact points, so the collider is searched for before it is
        // added.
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

// Listener components of the collider's object, and of its rigid body's object when that is another.
std::vector<Ref<Component>> listenersOf(Collider& collider) {
    // References, not pointers, so that a listener destroyed by an earlier call in the same round
    // reads as null in notify.
    std::vector<Ref<Component>> out;
    auto collect = [&](const GameObject& object) {
        for (const auto& component : object.components()) {
            if (!component->isDestroying() && dynamic_cast<ContactListener*>(component.get()) != nullptr) {
                out.emplace_back(component.get());
            }
        }
    };
    collect(collider.gameObject());
    // A listener on the body's object thus hears contacts of colliders on objects below it. The
    // comparison prevents calling listeners twice when both sit on the same object.
    if (Rigidbody* body = collider.attachedRigidbody();
        body != nullptr && &body->gameObject() != &collider.gameObject()) {
        collect(body->gameObject());
    }
    return out;
}

// Calls a list taken beforehand, so a listener may add or remove components while it runs; one
// added during the round does not hear this event. Each entry is checked again right before its
// call.
template <class Call>
void notify(Collider& collider, Call call) {
    for (const Ref<Component>& ref : listenersOf(collider)) {
        Component* component = ref.get();
        if (component != nullptr && !component->isDestroying()) {
            call(*dynamic_cast<ContactListener*>(component));
        }
    }
}

}  // namespace

// ---- lookups shared with the module ------------------------------------------------------------------

namespace detail {

// A standalone object answers for any part. A body needs the index of a compound child, which
// equals the position in `solids`; an index outside the list, such as -1, gives null and the hit
// is dropped by the callers.
Collider* colliderOf(const btCollisionObject* object, int part) {
    const ObjectOwner* owner = ownerOf(object);
    if (owner == nullptr) {
        return nullptr;
    }
    if (owner->collider != nullptr) {
        return owner->collider;
    }
    if (owner->bodyState != nullptr && part >= 0 &&
        part < static_cast<int>(owner->bodyState->solids.size())) {
        return owner->bodyState->solids[static_cast<std::size_t>(part)];
    }
    return nullptr;
}

// Layer 3 has bit 8, so mask 12 accepts it and mask 4 does not. Triggers need `includeTriggers` on
// top of that.
bool queryAccepts(const Collider& collider, std::uint32_t layerMask, bool includeTriggers) {
    return (layerBit(collider.layer()) & layerMask) != 0 && (includeTriggers || !collider.isTrigger());
}

}  // namespace detail

// ---- keeping Bullet in line with the components --------------------------------------------------------

namespace {

const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// The offset turns with the object even for a collider that keeps its own orientation. With the
// object at (5, 0, 0) turned 90 degrees about Y, an offset of (0, 0, 1) puts the shape at (6, 0,
// 0). The offset already includes the scale.
btTransform colliderPose(const Collider& c, const ColliderState& s, glm::vec3 position, glm::quat rotation) {
    return toBt(position + rotation * s.shapeOffset, Access::followsRotation(c) ? rotation : kIdentity);
}

btTransform colliderPose(Collider& c, const ColliderState& s) {
    Transform& t = c.transform();
    return colliderPose(c, s, t.position(), t.rotation());
}

// Bullet places a body by its center of mass, not by the object's origin. An unrotated object at
// height 2 with its center of mass at (0, -0.5, 0) has its body at height 1.5. writeBack undoes
// exactly this shift.
btTransform bodyPose(const Rigidbody& body, glm::vec3 position, glm::quat rotation) {
    return toBt(position + rotation * body.centerOfMass(), rotation);
}

// The nearest registered body on the collider's object or above it wins. Bodies without state are
// not in the world, and bodies being removed are passed over. The answer is the same for triggers,
// which follow the body without joining its shape.
Rigidbody* findBody(const Collider& c) {
    if (!Access::joinsBodies(c)) {
        return nullptr;
    }
    for (const GameObject* o = &c.gameObject(); o != nullptr; o = o->parent()) {
        for (Rigidbody* body : o->getComponents<Rigidbody>()) {
            BodyState* b = Access::find(*body);
            if (b != nullptr && !b->leaving) {
                return body;
            }
        }
    }
    return nullptr;
}

/// The rigid body a registered collider moves with now.
Rigidbody* currentBody(const ColliderState& s) {
    return s.body != nullptr ? s.body : s.owner.body;
}

// Scale is baked into the shape, so a new scale means a new shape. Assigning `built` frees the old
// one: a compound that still points to it has to be rebuilt right after, as syncBody does.
void buildColliderShape(Collider& c, ColliderState& s, glm::vec3 scale) {
    ColliderShape local;
    Access::describe(c, scale, local);
    s.shapeOffset = local.center;
    s.built = buildShape(local);
    s.lastScale = scale;
}

// Moves colliders and bodies between their forms in Bullet. It holds nothing but the world
// reference, so it can be made on the spot for a single call. A registered collider is a part of a
// compound, an object of its own, or neither when its mesh is empty.
class Keeper {
public:
    explicit Keeper(WorldState& ws) : m_ws(ws) {}

    // The ColliderState must exist and be detached. A trigger below a body goes the standalone way
    // but is told the body, so it can follow it.
    void attach(Collider& c) {
        ColliderState& s = *Access::find(c);
        Rigidbody* body = findBody(c);
        if (body != nullptr && !c.isTrigger()) {
            joinBody(c, s, *body);
        } else {
            makeStandalone(c, s, body);
        }
    }

    // Takes the collider out of Bullet but keeps its ColliderState. `moved` survives too, so a
    // collider that has moved once comes back as a mover.
    void detach(Collider& c) {
        ColliderState& s = *Access::find(c);
        if (Rigidbody* body = s.body) {
            BodyState& b = *Access::find(*body);
            eraseValue(b.solids, &c);
            s.body = nullptr;
            // The compound must let go of this shape before `built` is cleared below. A body on
            // its way out skips the rebuild, since its compound will not be used again.
            if (!b.leaving) {
                rebuildCompound(*body);
            }
        } else if (s.object) {
            // Bullet holds a plain pointer to the object, so it has to leave the world before it
            // is freed.
            m_ws.world.removeCollisionObject(s.object.get());
            s.object.reset();
            // makeStandalone lists a collider with its body only after creating the object, so
            // there is an entry to remove only in this branch.
            if (s.owner.body != nullptr) {
                eraseValue(Access::find(*s.owner.body)->triggers, &c);
            }
        }
        s.owner.body = nullptr;
        s.childIndex = -1;
        s.built = BuiltShape{};
    }

    // Makes the body's shape anew from `solids` and puts the body back into the world with current
    // settings and pose. The parts' own shapes must be built already, because the compound only
    // points to them.
    void rebuildCompound(Rigidbody& rb) {
        BodyState& b = *Access::find(rb);
        // Leaving the world drops the cached pairs, so the filter judges the body again when it
        // returns. On the first call from addBody there is nothing to remove.
        if (b.inWorld) {
            m_ws.world.removeRigidBody(b.body.get());
            b.inWorld = false;
        }
        Transform& t = rb.transform();
        glm::mat4 bodyMatrix = t.localToWorldMatrix();
        btTransform pose = bodyPose(rb, pointOf(bodyMatrix), t.rotation());
        // Two frames are in use: children are placed relative to the center of mass, while the
        // matrices kept for change checks are relative to the object itself, scale included.
        btTransform inverse = pose.inverse();
        glm::mat4 inverseMatrix = glm::inverse(bodyMatrix);
        std::unique_ptr<btCollisionShape> shape;
        if (b.solids.empty()) {
            // Lets a body without solid colliders still move and fall.
            shape = std::make_unique<btEmptyShape>();
        } else {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
            for (std::size_t i = 0; i < b.solids.size(); ++i) {
                Collider& c = *b.solids[i];
                ColliderState& s = *Access::find(c);
                compound->addChildShape(inverse * colliderPose(c, s), s.built.shape.get());
                // Keeps the rule that compound child i is solids[i]; colliderOf depends on it.
                s.childIndex = static_cast<int>(i);
                s.lastMatrix = inverseMatrix * c.transform().localToWorldMatrix();
            }
            shape = std::move(compound);
        }
        // The body is switched to the new shape before the next line frees the old one.
        b.body->setCollisionShape(shape.get());
        b.shape = std::move(shape);
        // Comes after the shape is stored, because the inertia is computed from it, and before the
        // body is added, because Bullet reads flags and gravity settings while adding.
        applySettings(rb, b);
        b.body->setWorldTransform(pose);
        // Both poses are set alike, so Bullet sees no movement across the rebuild.
        b.body->setInterpolationWorldTransform(pose);
        b.lastMatrix = bodyMatrix;
        b.lastScale = glm::abs(t.lossyScale());
        // All bits set for group and mask: pairing is left to PairFilter and layers to the
        // queries.
        m_ws.world.addRigidBody(b.body.get(), -1, -1);
        b.inWorld = true;
    }

    void applySettings(Rigidbody& rb, BodyState& b) {
        btRigidBody& body = *b.body;
        bool kinematic = rb.isKinematic();
        // Bullet treats mass 0 as immovable by forces, which is what a kinematic body needs.
        float mass = kinematic ? 0.0f : rb.mass();
        btVector3 inertia(0, 0, 0);
        if (mass > 0.0f) {
            if (b.solids.empty()) {
                // The empty shape has no inertia to offer, so the body turns like a solid ball of
                // radius 1, 2/5 of the mass: mass 5 gives 2 on each axis.
                inertia = btVector3(1, 1, 1) * (0.4f * mass);
            } else {
                b.shape->calculateLocalInertia(mass, inertia);
            }
        }
        std::uint32_t k = rb.constraints();
        using namespace RigidbodyConstraints;
        // A factor of 0 cancels pushes along that axis. Freezing only Y gives (1, 0, 1).
        body.setLinearFactor(btVector3((k & FreezePositionX) ? 0.0f : 1.0f,
                                       (k & FreezePositionY) ? 0.0f : 1.0f,
                                       (k & FreezePositionZ) ? 0.0f : 1.0f));
        body.setAngularFactor(btVector3((k & FreezeRotationX) ? 0.0f : 1.0f,
                                        (k & FreezeRotationY) ? 0.0f : 1.0f,
                                        (k & FreezeRotationZ) ? 0.0f : 1.0f));
        body.setMassProps(mass, inertia);
        // Has to follow setMassProps, which marks a body of mass 0 as static; that mark is cleared
        // here so a kinematic body carries only the kinematic one.
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
        if (kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        }
        body.setCollisionFlags(flags);
        body.setUserIndex2(kinematic ? ROLE_MOVING : ROLE_DYNAMIC);
        body.setActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        int bodyFlags = body.getFlags();
        // Without the flag, adding the body to the world would hand it the world's gravity again
        // and undo the zero set below.
        if (rb.useGravity()) {
            body.setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(m_ws.world.getGravity());
        } else {
            body.setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
        body.updateInertiaTensor();
    }

    /// Checks one standalone collider against its transform; returns whether it moved.
    bool syncStandalone(Collider& c, bool full) {
        ColliderState& s = *Access::find(c);
        Transform& t = c.transform();
        // Only a change of parent can lead to a search for another body here, and the collider is
        // attached anew only when that search gives a different one.
        if (full && t.parent() != s.lastParent) {
            s.lastParent = t.parent();
            if (findBody(c) != s.owner.body) {
                detach(c);
                attach(c);
                return true;
            }
        }
        // Compared exactly, so the smallest change counts and an untouched collider costs one
        // comparison.
        glm::mat4 m = t.localToWorldMatrix();
        if (m == s.lastMatrix) {
            return false;
        }
        s.lastMatrix = m;
        if (!s.object) {
            return false;
        }
        glm::vec3 scale = glm::abs(t.lossyScale());
        if (scale != s.lastScale) {
            // Remembered first, because detach clears it and the collider should stay with the
            // same body.
            Rigidbody* body = s.owner.body;
            detach(c);
            makeStandalone(c, s, body);
            return true;
        }
        s.object->setWorldTransform(colliderPose(c, s, pointOf(m), t.rotation()));
        // The first move puts the object into the world again, which also refreshes its box. Later
        // moves refresh the box by hand, so a query before the next step finds the collider in its
        // new place.
        if (!s.moved) {
            becomeMoving(s);
        } else {
            m_ws.world.updateSingleAabb(s.object.get());
        }
        return true;
    }

    /// Checks a body's pose (and, on a full sync, its parts) against the transforms.
    void syncBody(Rigidbody& rb, bool full) {
        BodyState& b = *Access::find(rb);
        Transform& t = rb.transform();
        glm::mat4 m = t.localToWorldMatrix();
        // writeBack stores the matrix it produces, so a difference here means something other than
        // the simulation moved the object.
        if (m != b.lastMatrix) {
            glm::vec3 scale = glm::abs(t.lossyScale());
            if (scale != b.lastScale) {
                rescaleParts(b);
                rebuildCompound(rb);
                return;
            }
            b.lastMatrix = m;
            btTransform pose = bodyPose(rb, pointOf(m), t.rotation());
            b.body->setWorldTransform(pose);
            // A simulated body is put in place without an apparent speed and woken up. For a
            // kinematic body the old interpolation pose is left, since Bullet derives its velocity
            // from the difference between the two and lets it push others.
            if (!rb.isKinematic()) {
                b.body->setInterpolationWorldTransform(pose);
                b.body->activate(true);
            }
            m_ws.world.updateSingleAabb(b.body.get());
        }
        if (!full || b.solids.empty()) {
            return;
        }
        // The cast holds because rebuildCompound makes a compound whenever there is at least one
        // solid.
        auto* compound = static_cast<btCompoundShape*>(b.shape.get());
        glm::mat4 inverseMatrix = glm::inverse(m);
        btTransform inverse = b.body->getWorldTransform().inverse();
        bool partsMoved = false;
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            Collider& c = *b.solids[i];
            ColliderState& s = *Access::find(c);
            // A part on the body's own object cannot move relative to it.
            if (&c.gameObject() == &rb.gameObject()) {
                continue;
            }
            glm::mat4 relative = inverseMatrix * c.transform().localToWorldMatrix();
            if (relative == s.lastMatrix) {
                continue;
            }
            s.lastMatrix = relative;
            glm::vec3 scale = glm::abs(c.transform().lossyScale());
            if (scale != s.lastScale) {
                buildColliderShape(c, s, scale);
                rebuildCompound(rb);
                return;
            }
            // The last argument puts off the compound's bounds, which are computed once below
            // however many parts moved.
            compound->updateChildTransform(static_cast<int>(i), inverse * colliderPose(c, s), false);
            partsMoved = true;
        }
        if (partsMoved) {
            compound->recalculateLocalAabb();
            m_ws.world.updateSingleAabb(b.body.get());
        }
    }

    /// After a step: a moving dynamic body puts its object where the simulation left it. Returns
    /// whether it moved the object.
    bool writeBack(Rigidbody& rb) {
        BodyState& b = *Access::find(rb);
        // A kinematic body follows its transform, not the other way round, and a sleeping body has
        // not moved.
        if (rb.isKinematic() || !b.body->isActive()) {
            return false;
        }
        const btTransform& pose = b.body->getWorldTransform();
        glm::quat rotation = toGlm(pose.getRotation());
        Transform& t = rb.transform();
        // Reverses bodyPose: a body at height 1.5 with its center of mass at (0, -0.5, 0) gives an
        // object at height 2.
        t.setPosition(toGlm(pose.getOrigin()) - rotation * rb.centerOfMass());
        t.setRotation(rotation);
        // Read back from the transform, so the next sync compares equal and does not mistake this
        // for a move from outside.
        b.lastMatrix = t.localToWorldMatrix();
        // Triggers below the body moved with their object just now. The check for a new parent is
        // left to the full sync.
        for (Collider* trigger : b.triggers) {
            syncStandalone(*trigger, false);
        }
        return true;
    }

    // Bodies go first and handle their own compound parts; the second loop therefore skips
    // colliders that belong to a compound. The count is kept so prepareQuery can tell whether
    // anything changed afterwards.
    void fullSync() {
        const std::uint64_t since = m_ws.syncedChanges;
        m_ws.syncedChanges = Transform::changeCount();
        for (Rigidbody* rb : m_ws.bodies) {
            syncBody(*rb, true);
        }
        // Colliders whose transforms have not changed since the last look are where they were: a
        // character walking through a city moves its own body parts, not the buildings.
        for (Collider* c : m_ws.colliders) {
            if (Access::find(*c)->body == nullptr &&
                (since == WorldState::kNeverSynced || c->transform().changedSince(since))) {
                syncStandalone(*c, true);
            }
        }
    }

    // Expects a detached collider. `body` is the one a trigger rides with, or null.
    void makeStandalone(Collider& c, ColliderState& s, Rigidbody* body) {
        Transform& t = c.transform();
        buildColliderShape(c, s, glm::abs(t.lossyScale()));
        s.body = nullptr;
        s.childIndex = -1;
        s.owner.body = body;
        s.lastMatrix = t.localToWorldMatrix();
        s.lastParent = t.parent();
        // An empty mesh stays registered, with its matrix and parent noted, but has no object and
        // is not listed with a body.
        if (!s.built) {
            return;
        }
        s.object = std::make_unique<btCollisionObject>();
        btCollisionObject& object = *s.object;
        object.setCollisionShape(s.built.shape.get());
        // Points into the ColliderState, which must outlive the object.
        object.setUserPointer(&s.owner);
        object.setWorldTransform(colliderPose(c, s));
        // A collider that rides with a body counts as moving from the start; another one does so
        // after its first move.
        bool moving = s.moved || body != nullptr;
        int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
        // gatherTouches recognizes triggers by this flag.
        if (c.isTrigger()) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        object.setCollisionFlags(flags);
        // Gives 0 for a resting solid, 1 for a resting trigger, 2 for a moving solid and 3 for a
        // moving trigger.
        object.setUserIndex2((c.isTrigger() ? ROLE_TRIGGER : 0) | (moving ? ROLE_MOVING : 0));
        // Resting colliders sleep so the step neither refreshes their boxes nor pairs two of them.
        object.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        m_ws.world.addCollisionObject(&object, -1, -1);
        if (body != nullptr) {
            Access::find(*body)->triggers.push_back(&c);
        }
    }

    // The shape is built before the rebuild, which takes its pointer and also fills in the child
    // index and relative matrix.
    void joinBody(Collider& c, ColliderState& s, Rigidbody& body) {
        buildColliderShape(c, s, glm::abs(c.transform().lossyScale()));
        s.body = &body;
        s.owner.body = &body;
        s.lastParent = c.transform().parent();
        Access::find(body)->solids.push_back(&c);
        rebuildCompound(body);
    }

private:
    // The first move of a static collider: from then on it is checked as a mover and paired with
    // static triggers, so the pair filter has to see it anew.
    void becomeMoving(ColliderState& s) {
        s.moved = true;
        btCollisionObject& object = *s.object;
        m_ws.world.removeCollisionObject(&object);
        int flags = (object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                    btCollisionObject::CF_KINEMATIC_OBJECT;
        object.setCollisionFlags(flags);
        // Adds to the role instead of replacing it, so a trigger goes from 1 to 3 and a solid from
        // 0 to 2.
        object.setUserIndex2(object.getUserIndex2() | ROLE_MOVING);
        object.forceActivationState(DISABLE_DEACTIVATION);
        m_ws.world.addCollisionObject(&object, -1, -1);
    }

    // Frees the shapes the current compound points to, so rebuildCompound must follow at once.
    void rescaleParts(BodyState& b) {
        for (Collider* c : b.solids) {
            buildColliderShape(*c, *Access::find(*c), glm::abs(c->transform().lossyScale()));
        }
    }

    WorldState& m_ws;
};

// ---- contacts ---------------------------------------------------------------------------------------

struct Touch {
    // Side a is the collider with the smaller key, whichever order Bullet used.
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool trigger = false;
    std::vector<ContactPoint> points;  // as side a sees them
    glm::vec3 impulse{0.0f};           // on side a
};

// Taken from before the step because the solver has already changed the current velocity by the
// time listeners run. It is the linear velocity only; without a body it is zero.
glm::vec3 velocityBefore(const Collider& c) {
    Rigidbody* body = c.attachedRigidbody();
    if (body == nullptr) {
        return glm::vec3(0.0f);
    }
    const BodyState* b = Access::find(*body);
    return b != nullptr ? b->preStepVelocity : glm::vec3(0.0f);
}

// Describes the contact from the side of `self`. A car at speed 10 along X against a wall sees 10
// and the wall sees -10; an impulse of (0, 5, 0) on side a is (0, -5, 0) for side b. Exits pass no
// touch, so impulse and contacts keep their defaults.
Collision collisionFor(Collider& self, Collider& other, const Touch* touch, bool sideA) {
    Collision c;
    c.collider = Ref<Collider>(other);
    c.rigidbody = Ref<Rigidbody>(other.attachedRigidbody());
    c.thisCollider = Ref<Collider>(self);
    c.relativeVelocity = velocityBefore(self) - velocityBefore(other);
    if (touch != nullptr) {
        float sign = sideA ? 1.0f : -1.0f;
        c.impulse = touch->impulse * sign;
        // A copy, so turning the normals for one side leaves the shared touch as it was.
        c.contacts = touch->points;
        for (ContactPoint& p : c.contacts) {
            p.normal *= sign;
        }
    }
    return c;
}

enum class Phase { Enter, Stay, Exit };

// Calls the listeners of one side only; the callers run it once per side. Trigger calls carry just
// the other collider, while solid ones share one Collision among the listeners.
void deliver(Phase phase, bool trigger, Collider& self, Collider& other, const Touch* touch, bool sideA) {
    if (trigger) {
        notify(self, [&](ContactListener& l) {
            if (phase == Phase::Enter) {
                l.onTriggerEnter(other);
            } else if (phase == Phase::Stay) {
                l.onTriggerStay(other);
            } else {
                l.onTriggerExit(other);
            }
        });
        return;
    }
    Collision collision = collisionFor(self, other, touch, sideA);
    notify(self, [&](ContactListener& l) {
        if (phase == Phase::Enter) {
            l.onCollisionEnter(collision);
        } else if (phase == Phase::Stay) {
            l.onCollisionStay(collision);
        } else {
            l.onCollisionExit(collision);
        }
    });
}

/// Exits for a pair that ended, to each side that had heard its enter.
void deliverExit(const PairRecord& record) {
    Collider* a = record.a.get();
    Collider* b = record.b.get();
    if (a == nullptr || b == nullptr) {
        return;
    }
    if (record.enteredA) {
        deliver(Phase::Exit, record.trigger, *a, *b, nullptr, true);
    }
    // The first call may have destroyed either collider, so both references are read again.
    if (record.enteredB && record.b.get() != nullptr && record.a.get() != nullptr) {
        deliver(Phase::Exit, record.trigger, *b, *a, nullptr, false);
    }
}

// Merges contact points into one Touch per pair of colliders. Pairs are formed per point, not per
// manifold, since two compound bodies can touch with different parts at once.
std::map<PairKey, Touch> gatherTouches(WorldState& ws) {
    std::map<PairKey, Touch> touches;
    int manifolds = ws.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = ws.dispatcher.getManifoldByIndexInternal(i);
        int count = m->getNumContacts();
        if (count == 0) {
            continue;
        }
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        bool trigger = !o0->hasContactResponse() || !o1->hasContactResponse();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            // A solid contact with a gap of 0.005 counts and one of 0.02 does not; a trigger needs
            // a distance of 0 or less.
            if (p.getDistance() > (trigger ? 0.0f : kTouchGap)) {
                continue;
            }
            Collider* c0 = colliderOf(o0, p.m_index0);
            Collider* c1 = colliderOf(o1, p.m_index1);
            if (c0 == nullptr || c1 == nullptr || c0 == c1) {
                continue;
            }
            // Sorting the two sides gives a pair the same key in each step, even when Bullet lists
            // its bodies the other way round.
            bool swapped = keyOf(*c1) < keyOf(*c0);
            Collider* a = swapped ? c1 : c0;
            Collider* b = swapped ? c0 : c1;
            Touch& touch = touches[{keyOf(*a), keyOf(*b)}];
            touch.a = a;
            touch.b = b;
            touch.trigger = trigger;
            if (!trigger) {
                // The normal on body 1 points towards body 0.
                glm::vec3 normal = toGlm(p.m_normalWorldOnB) * (swapped ? -1.0f : 1.0f);
                // Halfway between the two surfaces, which differ by the gap or the penetration
                // depth.
                glm::vec3 point = (toGlm(p.getPositionWorldOnA()) + toGlm(p.getPositionWorldOnB())) * 0.5f;
                touch.points.push_back({point, normal, p.getDistance()});
                // Sums the normal impulses of the points; friction is not part of it.
                touch.impulse += normal * p.getAppliedImpulse();
            }
        }
    }
    return touches;
}

// First updates the pair table, then calls listeners, because a listener can remove colliders and
// so erase records. Events keep keys and not iterators for the same reason. Enters and stays go
// out before exits.
void processContacts(WorldState& ws) {
    std::map<PairKey, Touch> touches = gatherTouches(ws);
    struct Event {
        Phase phase;
        PairKey key;
    };
    std::vector<Event> events;
    for (auto& [key, touch] : touches) {
        auto it = ws.pairs.find(key);
        if (it == ws.pairs.end()) {
            PairRecord record;
            record.a = Ref<Collider>(touch.a);
            record.b = Ref<Collider>(touch.b);
            record.trigger = touch.trigger;
            record.seenStep = ws.step;
            ws.pairs.emplace(key, record);
            events.push_back({Phase::Enter, key});
        } else {
            it->second.seenStep = ws.step;
            events.push_back({Phase::Stay, key});
        }
    }
    std::vector<PairRecord> ended;
    for (auto it = ws.pairs.begin(); it != ws.pairs.end();) {
        // A pair last seen in step 7 and missing in step 8 has ended. It leaves the table before
        // any listener runs, so removeCollider cannot send its exit a second time.
        if (it->second.seenStep != ws.step) {
            ended.push_back(it->second);
            it = ws.pairs.erase(it);
        } else {
            ++it;
        }
    }
    // Listeners may disable, destroy or move colliders; every call looks the pair up afresh, so a pair
    // that ended meanwhile (its exits already sent) gets nothing more.
    for (const Event& e : events) {
        const Touch& touch = touches.at(e.key);
        auto it = ws.pairs.find(e.key);
        if (it == ws.pairs.end() || !it->second.a || !it->second.b) {
            continue;
        }
        if (e.phase == Phase::Enter) {
            // Set before the call: if the listener removes a collider, removeCollider sends an
            // exit to the side that has heard its enter, while side b, not told yet, hears
            // nothing.
            it->second.enteredA = true;
            deliver(Phase::Enter, touch.trigger, *touch.a, *touch.b, &touch, true);
            // The call may have erased the record, which would leave the old iterator dangling.
            it = ws.pairs.find(e.key);
            if (it == ws.pairs.end() || !it->second.a || !it->second.b) {
                continue;
            }
            it->second.enteredB = true;
            deliver(Phase::Enter, touch.trigger, *touch.b, *touch.a, &touch, false);
        } else {
            deliver(Phase::Stay, touch.trigger, *touch.a, *touch.b, &touch, true);
            it = ws.pairs.find(e.key);
            if (it == ws.pairs.end() || !it->second.a || !it->second.b) {
                continue;
            }
            deliver(Phase::Stay, touch.trigger, *touch.b, *touch.a, &touch, false);
        }
    }
    for (const PairRecord& record : ended) {
        deliverExit(record);
    }
}

bool inScene(const Collider& c, const Scene& scene) {
    const GameObject* root = &c.gameObject();
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    return root->scene() == &scene;
}

// Keeps the end of the ray finite when the caller passes infinity. Hit distances are fractions of
// this capped length.
float rayLength(float maxDistance) {
    return std::min(maxDistance, PhysicsWorld::kFar);
}

}  // namespace

// ---- PhysicsWorld -------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : m_state(std::make_unique<WorldState>(*this)) {
    // Bullet stores only the pointer, so the world state owns the filter. It is installed before
    // any object is added.
    m_state->filter = std::make_unique<PairFilter>();
    m_state->world.getPairCache()->setOverlapFilterCallback(m_state->filter.get());
    m_state->world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
    // Boxes of sleeping and resting objects are refreshed by hand when they move.
    m_state->world.setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    WorldState& ws = *m_state;
    // Components normally leave before the world does; anything still here is cut loose first, since
    // Bullet's own teardown reads every object it still holds.
    for (Rigidbody* rb : ws.bodies) {
        BodyState& b = *Access::find(*rb);
        for (btActionInterface* action : b.actions) {
            ws.world.removeAction(action);
        }
        if (b.inWorld) {
            ws.world.removeRigidBody(b.body.get());
        }
    }
    for (Collider* c : ws.colliders) {
        ColliderState& s = *Access::find(*c);
        if (s.object) {
            ws.world.removeCollisionObject(s.object.get());
        }
    }
    // States are freed only after both loops above, because bodies point to shapes owned by their
    // colliders. Emptying the slots leaves the components unregistered.
    for (Collider* c : ws.colliders) {
        Access::state(*c).reset();
    }
    for (Rigidbody* rb : ws.bodies) {
        Access::state(*rb).reset();
    }
}

glm::vec3 PhysicsWorld::gravity() const {
    return toGlm(m_state->world.getGravity());
}

void PhysicsWorld::setGravity(glm::vec3 gravity) {
    m_state->world.setGravity(toBt(gravity));
    // Bullet passes a new gravity only to bodies that are awake; this loop reaches the sleeping
    // ones as well, without waking them.
    for (Rigidbody* rb : m_state->bodies) {
        if (rb->useGravity()) {
            Access::find(*rb)->body->setGravity(toBt(gravity));
        }
    }
}

long PhysicsWorld::stepCount() const {
    return m_state->step;
}

// Looks at the bodies even if the change count has not moved, unlike prepareQuery.
void PhysicsWorld::syncTransforms() {
    Keeper(*m_state).fullSync();
}

void PhysicsWorld::prepareQuery() {
    // Nothing is checked while no transform anywhere has changed since the last look.
    if (Transform::changeCount() != m_state->syncedChanges) {
        Keeper(*m_state).fullSync();
    }
}

// The order matters: transforms go in, velocities are noted, the world steps, poses come out, and
// listeners run last. With drag set, dt must be above zero, as the damping divides by it.
void PhysicsWorld::fixedStep(float dt) {
    WorldState& ws = *m_state;
    Keeper keeper(ws);
    prepareQuery();
    for (Rigidbody* rb : ws.bodies) {
        BodyState& b = *Access::find(*rb);
        // Drag as a factor 1 / (1 + drag × dt) per step, expressed as Bullet's per-second damping.
        auto damping = [dt](float drag) {
            // With drag 1 and dt 0.02 the factor is 1 / 1.02, about 0.98. Raised to 50 steps per
            // second it is about 0.37, so the damping is about 0.63, and Bullet's own power of dt
            // brings it back to 0.98 for the step.
            return drag <= 0.0f ? 0.0f : 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
        };
        b.body->setDamping(damping(rb->drag()), damping(rb->angularDrag()));
        b.preStepVelocity = toGlm(b.body->getLinearVelocity());
    }
    // With 0 substeps Bullet advances once by exactly dt, without saving up time or interpolating.
    ws.world.stepSimulation(dt, 0, dt);
    ++ws.step;
    bool moved = false;
    for (Rigidbody* rb : ws.bodies) {
        // writeBack stands on the left so that it runs for each body; the other way round, the
        // first move would skip the rest.
        moved = keeper.writeBack(*rb) || moved;
    }
    // After a move the older count stays, so the next query syncs again and also picks up
    // standalone colliders hanging below the moved objects.
    if (!moved) {
        // No object was touched since the sync above, so queries need not look again.
        ws.syncedChanges = Transform::changeCount();
    }
    // Queries until the next step see bodies where the step left them.
    ws.world.updateAabbs();
    processContacts(ws);
}

void PhysicsWorld::sceneUnloading(Scene& scene) {
    // Everything in the scene goes at once: nothing in it hears exits from its neighbours.
    for (auto it = m_state->pairs.begin(); it != m_state->pairs.end();) {
        Collider* a = it->second.a.get();
        Collider* b = it->second.b.get();
        // One side in the scene is enough. As the records are gone, removeCollider finds none to
        // send exits for when these colliders leave later.
        if (a == nullptr || b == nullptr || inScene(*a, scene) || inScene(*b, scene)) {
            it = m_state->pairs.erase(it);
        } else {
            ++it;
        }
    }
}

// Adding twice has no effect. The state is filled in and stored before attach, which looks it up.
void PhysicsWorld::addCollider(Collider& collider) {
    std::unique_ptr<ColliderState>& slot = Access::state(collider);
    if (slot) {
        return;
    }
    slot = std::make_unique<ColliderState>();
    slot->world = this;
    slot->owner.collider = &collider;
    m_state->colliders.push_back(&collider);
    Keeper(*m_state).attach(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    std::unique_ptr<ColliderState>& slot = Access::state(collider);
    if (!slot) {
        return;
    }
    WorldState& ws = *m_state;
    Keeper(ws).detach(collider);
    eraseValue(ws.colliders, &collider);
    std::vector<PairRecord> ended;
    for (auto it = ws.pairs.begin(); it != ws.pairs.end();) {
        if (it->second.a.get() == &collider || it->second.b.get() == &collider) {
            ended.push_back(it->second);
            it = ws.pairs.erase(it);
        } else {
            ++it;
        }
    }
    // The collider is fully out of the world before its exits are sent, so a listener that adds it
    // again starts from an empty slot.
    slot.reset();
    for (const PairRecord& record : ended) {
        deliverExit(record);
    }
}

// attach chooses again between compound part and standalone object, so a changed trigger flag
// takes effect. The pair table is untouched: a contact that persists goes on as a stay.
void PhysicsWorld::rebuildCollider(Collider& collider) {
    if (!Access::find(collider)) {
        return;
    }
    Keeper keeper(*m_state);
    keeper.detach(collider);
    keeper.attach(collider);
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    std::unique_ptr<BodyState>& slot = Access::state(rb);
    if (slot) {
        return;
    }
    WorldState& ws = *m_state;
    slot = std::make_unique<BodyState>();
    BodyState& b = *slot;
    b.world = this;
    b.owner.body = &rb;
    b.owner.bodyState = &b;
    b.serial = ws.nextSerial++;
    // No shape yet; rebuildCompound gives the body one before it enters the world.
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, nullptr);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.owner);
    // Continues with the velocity that removeBody saved when the body last left.
    b.body->setLinearVelocity(toBt(Access::keptVelocity(rb)));
    b.body->setAngularVelocity(toBt(Access::keptAngularVelocity(rb)));
    ws.bodies.push_back(&rb);
    Keeper keeper(ws);
    keeper.rebuildCompound(rb);
    // Colliders below that belonged elsewhere (standing alone or with a body further up) join this one.
    for (Collider* c : rb.getComponentsInChildren<Collider>(true)) {
        ColliderState* s = Access::find(*c);
        // The new body is already found by findBody. Colliders under a nearer body keep that one,
        // as their answer has not changed.
        if (s != nullptr && currentBody(*s) != findBody(*c)) {
            keeper.detach(*c);
            keeper.attach(*c);
        }
    }
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    std::unique_ptr<BodyState>& slot = Access::state(rb);
    if (!slot) {
        return;
    }
    WorldState& ws = *m_state;
    BodyState& b = *slot;
    // From here on findBody passes over this body and detach does not rebuild its compound.
    b.leaving = true;
    for (btActionInterface* action : b.actions) {
        ws.world.removeAction(action);
    }
    b.actions.clear();
    Keeper keeper(ws);
    // A copy, because detach takes entries out of both lists.
    std::vector<Collider*> members = b.solids;
    members.insert(members.end(), b.triggers.begin(), b.triggers.end());
    for (Collider* c : members) {
        keeper.detach(*c);
    }
    if (b.inWorld) {
        ws.world.removeRigidBody(b.body.get());
    }
    Access::keptVelocity(rb) = toGlm(b.body->getLinearVelocity());
    Access::keptAngularVelocity(rb) = toGlm(b.body->getAngularVelocity());
    eraseValue(ws.bodies, &rb);
    // The state goes before the colliders are attached again, so they find a body further up or
    // stand alone.
    slot.reset();
    for (Collider* c : members) {
        if (Access::find(*c) != nullptr) {
            keeper.attach(*c);
        }
    }
}

// A full rebuild is used because a new center of mass shifts the children as well as changing mass
// settings.
void PhysicsWorld::bodySettingsChanged(Rigidbody& rb) {
    if (Access::find(rb) != nullptr) {
        Keeper(*m_state).rebuildCompound(rb);
    }
}

// ---- queries ------------------------------------------------------------------------------------------

std::optional<RaycastHit> PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggers triggers) {
    float length = glm::length(direction);
    // The direction may have any length but zero. Written as a negated comparison, the distance
    // test also refuses a value that is not a number.
    if (length < 1e-8f || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    prepareQuery();
    glm::vec3 dir = direction / length;
    float reach = rayLength(maxDistance);
    RayCollector collector(layerMask, triggers, false);
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + dir * reach);
    RayWalker walker(from, to, collector);
    m_state->broadphase.rayTest(from, to, walker);
    if (collector.found.empty()) {
        return std::nullopt;
    }
    const RayCollector::Found& f = collector.found[0];
    RaycastHit hit;
    // Fraction 0.25 of a reach of 40 is a distance of 10.
    hit.distance = f.fraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = glm::normalize(toGlm(f.normal));
    hit.collider = Ref<Collider>(f.collider);
    hit.rigidbody = Ref<Rigidbody>(f.collider->attachedRigidbody());
    return hit;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggers triggers) {
    // Holds one hit per collider, in the order the broadphase met them and not sorted by distance.
    std::vector<RaycastHit> hits;
    float length = glm::length(direction);
    if (length < 1e-8f || !(maxDistance > 0.0f)) {
        return hits;
    }
    prepareQuery();
    glm::vec3 dir = direction / length;
    float reach = rayLength(maxDistance);
    RayCollector collector(layerMask, triggers, true);
    btVector3 from = toBt(origin);
    btVector3 to = toBt(origin + dir * reach);
    RayWalker walker(from, to, collector);
    m_state->broadphase.rayTest(from, to, walker);
    hits.reserve(collector.found.size());
    for (const RayCollector::Found& f : collector.found) {
        RaycastHit hit;
        hit.distance = f.fraction * reach;
        hit.point = origin + dir * hit.distance;
        hit.normal = glm::normalize(toGlm(f.normal));
        hit.collider = Ref<Collider>(f.collider);
        hit.rigidbody = Ref<Rigidbody>(f.collider->attachedRigidbody());
        hits.push_back(hit);
    }
    return hits;
}

namespace {

std::vector<RaycastHit> sweep(WorldState& ws, glm::vec3 origin, float radius, glm::vec3 direction,
                              float maxDistance, std::uint32_t layerMask, QueryTriggers triggers, bool all) {
    // Does not sync by itself; both callers run prepareQuery first.
    std::vector<RaycastHit> hits;
    float length = glm::length(direction);
    if (length < 1e-8f || !(maxDistance > 0.0f) || !(radius > 0.0f)) {
        return hits;
    }
    glm::vec3 dir = direction / length;
    float reach = rayLength(maxDistance);
    btSphereShape sphere(radius);
    SweepCollector collector(layerMask, triggers, all);
    btTransform from = toBt(origin, kIdentity);
    btTransform to = toBt(origin + dir * reach, kIdentity);
    ws.world.convexSweepTest(&sphere, from, to, collector);
    hits.reserve(collector.found.size());
    for (const SweepCollector::Found& f : collector.found) {
        RaycastHit hit;
        // How far the sphere's center travels before it touches, not the distance to the hit
        // point.
        hit.distance = f.fraction * reach;
        hit.point = toGlm(f.point);
        glm::vec3 normal = toGlm(f.normal);
        // A normal of length zero cannot be normalized, so the hit faces back along the sweep:
        // (-1, 0, 0) for a sweep along X.
        hit.normal = glm::length(normal) > 1e-8f ? glm::normalize(normal) : -dir;
        hit.collider = Ref<Collider>(f.collider);
        hit.rigidbody = Ref<Rigidbody>(f.collider->attachedRigidbody());
        hits.push_back(hit);
    }
    return hits;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                   float maxDistance, std::uint32_t layerMask,
                                                   QueryTriggers triggers) {
    prepareQuery();
    std::vector<RaycastHit> hits =
        sweep(*m_state, origin, radius, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) {
        return std::nullopt;
    }
    // In nearest mode the collector keeps at most one hit, so the front is the result.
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
    // The probe lives on the stack and is never added to the world, so PairFilter has no say and
    // other queries do not see it. Having no owner, it cannot be reported itself.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(toBt(center, kIdentity));
    OverlapCollector collector(&probe, layerMask, triggers);
    m_state->world.contactTest(&probe, collector);
    return collector.found;
}

}  // namespace engine::physics
