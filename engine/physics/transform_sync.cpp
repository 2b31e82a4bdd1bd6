// Bullet objects are moved only when their transforms say so: a full sync visits every body, but only
// the standalone colliders whose transforms changed since the last look. A collider that sat still
// until it first moves sleeps as a static object, so the step neither refreshes its box nor pairs it
// with other static colliders.

#include "engine/physics/transform_sync.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_internal.h"

namespace engine::physics::detail {

namespace {

glm::vec3 pointOf(const glm::mat4& m) {
    return glm::vec3(m[3]);
}

// The offset turns with the object but isn't scaled here, because describe() was already given the
// scale. A shape that doesn't follow rotation stays upright, yet its centre still swings around
// the object.
btTransform colliderPose(const Collider& c, const ColliderState& s, glm::vec3 position, glm::quat rotation) {
    return toBt(position + rotation * s.shapeOffset, Access::followsRotation(c) ? rotation : kIdentity);
}

btTransform colliderPose(Collider& c, const ColliderState& s) {
    Transform& t = c.transform();
    return colliderPose(c, s, t.position(), t.rotation());
}

// A Bullet body's origin is its centre of mass, so the pose is the object's position shifted by
// the rotated centre. An unrotated object at (0, 2.5, 0) with centre (0, -0.5, 0) gives a pose at
// (0, 2, 0); writeBack() undoes the shift.
btTransform bodyPose(const Rigidbody& body, glm::vec3 position, glm::quat rotation) {
    return toBt(position + rotation * body.centerOfMass(), rotation);
}

/// The rigid body a collider belongs with: the nearest one on its object or above that is not leaving.
Rigidbody* findBody(const Collider& c) {
    if (!Access::joinsBodies(c)) {
        return nullptr;
    }
    // The search starts at the collider's own object, so a body there wins over one on a parent.
    // Bodies without state or on their way out are passed over and the walk goes on upward.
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
    // s.body is set only for parts of a compound. A trigger below a body has an object of its own
    // and records that body in owner.body alone.
    return s.body != nullptr ? s.body : s.owner.body;
}

// The scale is baked into the shape, so a change of scale means building again. A compound holds
// plain pointers to its parts' shapes, so rebuilding a part's shape must be followed by
// rebuildCompound().
void buildColliderShape(Collider& c, ColliderState& s, glm::vec3 scale) {
    ColliderShape local;
    Access::describe(c, scale, local);
    s.shapeOffset = local.center;
    s.built = BuiltShape::build(local);
    s.lastScale = scale;
}

}  // namespace

void TransformSync::attach(Collider& c) {
    ColliderState& s = *Access::find(c);
    Rigidbody* body = findBody(c);
    // A trigger never joins the compound, since it must not add to the body's solid shape or mass.
    // It becomes an object of its own that remembers the body.
    if (body != nullptr && !c.isTrigger()) {
        joinBody(c, s, *body);
    } else {
        makeStandalone(c, s, body);
    }
}

void TransformSync::detach(Collider& c) {
    ColliderState& s = *Access::find(c);
    if (Rigidbody* body = s.body) {
        BodyState& b = *Access::find(*body);
        eraseValue(b.solids, &c);
        s.body = nullptr;
        // rebuildCompound() ends by adding the body to the world, which would put a leaving body
        // back in.
        if (!b.leaving) {
            rebuildCompound(*body);
        }
    } else if (s.object) {
        // The world keeps a plain pointer to the object, so it has to be removed before the object
        // is destroyed.
        m_ws.world.removeCollisionObject(s.object.get());
        s.object.reset();
        if (s.owner.body != nullptr) {
            eraseValue(Access::find(*s.owner.body)->triggers, &c);
        }
    }
    s.owner.body = nullptr;
    s.childIndex = -1;
    // The shape goes last, once the standalone object that used it is gone or the compound has
    // been rebuilt without it.
    s.built = BuiltShape{};
}

void TransformSync::regroup(Collider& c) {
    ColliderState* s = Access::find(c);
    if (s != nullptr && currentBody(*s) != findBody(c)) {
        detach(c);
        attach(c);
    }
}

void TransformSync::rebuildCompound(Rigidbody& rb) {
    BodyState& b = *Access::find(rb);
    // The body is out of the world while its shape, mass and flags change, and is added again at
    // the end so that Bullet registers it with the new values.
    if (b.inWorld) {
        m_ws.world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }
    Transform& t = rb.transform();
    glm::mat4 bodyMatrix = t.localToWorldMatrix();
    btTransform pose = bodyPose(rb, pointOf(bodyMatrix), t.rotation());
    btTransform inverse = pose.inverse();
    glm::mat4 inverseMatrix = glm::inverse(bodyMatrix);
    std::unique_ptr<btCollisionShape> shape;
    // Without parts the shape is a btEmptyShape, not a compound. Code that casts b.shape to
    // btCompoundShape must check solids first.
    if (b.solids.empty()) {
        shape = std::make_unique<btEmptyShape>();
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.solids.size()));
        for (std::size_t i = 0; i < b.solids.size(); ++i) {
            Collider& c = *b.solids[i];
            ColliderState& s = *Access::find(c);
            // Children are placed relative to the centre of mass, not the object's origin. With
            // centre (0, -0.5, 0) and no rotation, an unshifted collider on the body's own object
            // lands at (0, 0.5, 0).
            compound->addChildShape(inverse * colliderPose(c, s), s.built.shape.get());
            s.childIndex = static_cast<int>(i);
            // For a part, lastMatrix is relative to the body's object, while for a standalone
            // collider it is the world matrix.
            s.lastMatrix = inverseMatrix * c.transform().localToWorldMatrix();
        }
        shape = std::move(compound);
    }
    // The body is pointed at the new shape before the assignment below frees the old one.
    b.body->setCollisionShape(shape.get());
    b.shape = std::move(shape);
    // Needs the new b.shape, from which it takes the inertia, and must come before addRigidBody(),
    // which reads the flags set here.
    applySettings(rb, b);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.lastMatrix = bodyMatrix;
    b.lastScale = glm::abs(t.lossyScale());
    m_ws.world.addRigidBody(b.body.get(), -1, -1);
    b.inWorld = true;
}

void TransformSync::applySettings(Rigidbody& rb, BodyState& b) {
    btRigidBody& body = *b.body;
    bool kinematic = rb.isKinematic();
    float mass = kinematic ? 0.0f : rb.mass();
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        // An empty shape can't supply an inertia, so the body turns like a solid sphere of radius
        // 1: a mass of 10 gives 4 about each axis.
        if (b.solids.empty()) {
            inertia = btVector3(1, 1, 1) * (0.4f * mass);
        } else {
            b.shape->calculateLocalInertia(mass, inertia);
        }
    }
    std::uint32_t k = rb.constraints();
    using namespace RigidbodyConstraints;
    // A factor of 0 cancels motion along that world axis: FreezePositionY alone gives (1, 0, 1).
    body.setLinearFactor(btVector3((k & FreezePositionX) ? 0.0f : 1.0f, (k & FreezePositionY) ? 0.0f : 1.0f,
                                   (k & FreezePositionZ) ? 0.0f : 1.0f));
    body.setAngularFactor(btVector3((k & FreezeRotationX) ? 0.0f : 1.0f, (k & FreezeRotationY) ? 0.0f : 1.0f,
                                    (k & FreezeRotationZ) ? 0.0f : 1.0f));
    body.setMassProps(mass, inertia);
    // Read after setMassProps(), which itself marks a body of zero mass as static. Both bits are
    // cleared so that a kinematic body ends up kinematic only and a dynamic one has neither.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body.setCollisionFlags(flags);
    body.setUserIndex2(kinematic ? ROLE_MOVING : ROLE_DYNAMIC);
    body.setActivationState(kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    int bodyFlags = body.getFlags();
    if (rb.useGravity()) {
        body.setFlags(bodyFlags & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(m_ws.world.getGravity());
    } else {
        // addRigidBody() gives world gravity to dynamic bodies without this flag, so zeroing the
        // gravity alone would not last.
        body.setFlags(bodyFlags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.updateInertiaTensor();
}

bool TransformSync::syncStandalone(Collider& c, bool full) {
    ColliderState& s = *Access::find(c);
    Transform& t = c.transform();
    // Only a full sync looks for a new parent, which may put the collider under another body.
    // attach() then records the matrix and scale afresh, so nothing is left to compare.
    if (full && t.parent() != s.lastParent) {
        s.lastParent = t.parent();
        if (findBody(c) != s.owner.body) {
            detach(c);
            attach(c);
            return true;
        }
    }
    glm::mat4 m = t.localToWorldMatrix();
    if (m == s.lastMatrix) {
        return false;
    }
    s.lastMatrix = m;
    if (!s.object) {
        return false;
    }
    // Only the size counts: a scale going from 1 to -1 changes the matrix but not this value, so
    // the shape is kept.
    glm::vec3 scale = glm::abs(t.lossyScale());
    if (scale != s.lastScale) {
        // Saved first because detach() clears owner.body.
        Rigidbody* body = s.owner.body;
        detach(c);
        makeStandalone(c, s, body);
        return true;
    }
    s.object->setWorldTransform(colliderPose(c, s, pointOf(m), t.rotation()));
    // becomeMoving() adds the object to the world again, which computes its box, so only the other
    // branch has to refresh it.
    if (!s.moved) {
        becomeMoving(s);
    } else {
        m_ws.world.updateSingleAabb(s.object.get());
    }
    return true;
}

void TransformSync::syncBody(Rigidbody& rb, bool full) {
    BodyState& b = *Access::find(rb);
    Transform& t = rb.transform();
    glm::mat4 m = t.localToWorldMatrix();
    // writeBack() records the matrix it produces, so a difference here means something other than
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
        // A moved dynamic body is teleported and woken. A kinematic one keeps its old
        // interpolation transform, because Bullet derives its velocity from the gap between the
        // two poses, and that velocity is what pushes dynamic bodies.
        if (!rb.isKinematic()) {
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
        }
        m_ws.world.updateSingleAabb(b.body.get());
    }
    if (!full || b.solids.empty()) {
        return;
    }
    auto* compound = static_cast<btCompoundShape*>(b.shape.get());
    glm::mat4 inverseMatrix = glm::inverse(m);
    btTransform inverse = b.body->getWorldTransform().inverse();
    bool partsMoved = false;
    for (std::size_t i = 0; i < b.solids.size(); ++i) {
        Collider& c = *b.solids[i];
        ColliderState& s = *Access::find(c);
        // A collider on the body's own object can't move relative to it.
        if (&c.gameObject() == &rb.gameObject()) {
            continue;
        }
        glm::mat4 relative = inverseMatrix * c.transform().localToWorldMatrix();
        // Moving the whole body leaves this unchanged: a child 1 unit to the side stays at 1
        // wherever the body goes.
        if (relative == s.lastMatrix) {
            continue;
        }
        s.lastMatrix = relative;
        glm::vec3 scale = glm::abs(c.transform().lossyScale());
        if (scale != s.lastScale) {
            buildColliderShape(c, s, scale);
            rebuildCompound(rb);
            // The rebuild has replaced the shape that `compound` points to, so the loop must not
            // go on.
            return;
        }
        // The index matches because rebuildCompound() adds children in the order of solids.
        // Passing false puts off the compound's box, which is recalculated once after the loop.
        compound->updateChildTransform(static_cast<int>(i), inverse * colliderPose(c, s), false);
        partsMoved = true;
    }
    if (partsMoved) {
        compound->recalculateLocalAabb();
        m_ws.world.updateSingleAabb(b.body.get());
    }
}

bool TransformSync::writeBack(Rigidbody& rb) {
    BodyState& b = *Access::find(rb);
    // Kinematic bodies take their pose from the transform, and a sleeping body hasn't moved.
    if (rb.isKinematic() || !b.body->isActive()) {
        return false;
    }
    const btTransform& pose = b.body->getWorldTransform();
    glm::quat rotation = toGlm(pose.getRotation());
    Transform& t = rb.transform();
    t.setPosition(toGlm(pose.getOrigin()) - rotation * rb.centerOfMass());
    t.setRotation(rotation);
    // Read back from the transform after both setters, so the next syncBody() finds an exact match
    // and doesn't treat the simulated move as a teleport.
    b.lastMatrix = t.localToWorldMatrix();
    // Triggers aren't in the compound, so they are carried along here, without the parent check.
    for (Collider* trigger : b.triggers) {
        syncStandalone(*trigger, false);
    }
    return true;
}

void TransformSync::fullSync() {
    const std::uint64_t since = m_ws.syncedChanges;
    m_ws.syncedChanges = Transform::changeCount();
    for (Rigidbody* rb : m_ws.bodies) {
        syncBody(*rb, true);
    }
    // Colliders whose transforms have not changed since the last look are where they were: a
    // character walking through a city moves its own body parts, not the buildings.
    for (Collider* c : m_ws.colliders) {
        // Parts of a compound are skipped because syncBody() has already checked them.
        if (Access::find(*c)->body == nullptr &&
            (since == WorldState::kNeverSynced || c->transform().changedSince(since))) {
            syncStandalone(*c, true);
        }
    }
}

void TransformSync::makeStandalone(Collider& c, ColliderState& s, Rigidbody* body) {
    Transform& t = c.transform();
    buildColliderShape(c, s, glm::abs(t.lossyScale()));
    s.body = nullptr;
    s.childIndex = -1;
    s.owner.body = body;
    s.lastMatrix = t.localToWorldMatrix();
    s.lastParent = t.parent();
    // A collider whose shape couldn't be built stays registered but has no object and isn't listed
    // among the body's triggers.
    if (!s.built) {
        return;
    }
    s.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *s.object;
    object.setCollisionShape(s.built.shape.get());
    // Bullet keeps this plain pointer into the collider's state, so the state must stay at its
    // address while the object exists.
    object.setUserPointer(&s.owner);
    object.setWorldTransform(colliderPose(c, s));
    // A collider that has moved once stays a mover when rebuilt, because detach() leaves s.moved
    // alone. One that follows a body counts as moving from the start.
    bool moving = s.moved || body != nullptr;
    int flags = moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c.isTrigger()) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    object.setCollisionFlags(flags);
    object.setUserIndex2((c.isTrigger() ? ROLE_TRIGGER : 0) | (moving ? ROLE_MOVING : 0));
    // Resting colliders sleep so the step neither refreshes their boxes nor pairs two of them.
    object.forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    m_ws.world.addCollisionObject(&object, -1, -1);
    if (body != nullptr) {
        Access::find(*body)->triggers.push_back(&c);
    }
}

void TransformSync::joinBody(Collider& c, ColliderState& s, Rigidbody& body) {
    buildColliderShape(c, s, glm::abs(c.transform().lossyScale()));
    s.body = &body;
    s.owner.body = &body;
    s.lastParent = c.transform().parent();
    // Listed before the rebuild, which then fills in its childIndex and lastMatrix.
    Access::find(body)->solids.push_back(&c);
    rebuildCompound(body);
}

// The first move of a static collider: from then on it is checked as a mover and paired with
// static triggers, so the pair filter has to see it anew.
void TransformSync::becomeMoving(ColliderState& s) {
    s.moved = true;
    btCollisionObject& object = *s.object;
    m_ws.world.removeCollisionObject(&object);
    int flags = (object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                btCollisionObject::CF_KINEMATIC_OBJECT;
    object.setCollisionFlags(flags);
    // The role is added to the existing bits, so a trigger remains a trigger.
    object.setUserIndex2(object.getUserIndex2() | ROLE_MOVING);
    object.forceActivationState(DISABLE_DEACTIVATION);
    m_ws.world.addCollisionObject(&object, -1, -1);
}

// Rebuilds only the parts' shapes; the caller must call rebuildCompound() next, as the compound
// still refers to the old ones.
void TransformSync::rescaleParts(BodyState& b) {
    for (Collider* c : b.solids) {
        buildColliderShape(*c, *Access::find(*c), glm::abs(c->transform().lossyScale()));
    }
}

}  // namespace engine::physics::detail
