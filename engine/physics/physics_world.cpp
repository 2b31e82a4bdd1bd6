// The world's life: the Bullet world it owns, the colliders and bodies that join and leave it, and the
// fixed step. Keeping Bullet in line with the transforms is TransformSync's; contacts are
// ContactTracker's; the queries are in physics_world_queries.cpp.

#include "engine/physics/physics_world.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/transform_sync.h"

namespace engine::physics {

using namespace detail;

namespace {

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

}  // namespace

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

void PhysicsWorld::syncTransforms() {
    TransformSync(*m_state).fullSync();
}

void PhysicsWorld::prepareQuery() {
    // Nothing is checked while no transform anywhere has changed since the last look.
    if (Transform::changeCount() != m_state->syncedChanges) {
        TransformSync(*m_state).fullSync();
    }
}

void PhysicsWorld::fixedStep(float dt) {
    WorldState& ws = *m_state;
    TransformSync sync(ws);
    prepareQuery();
    for (Rigidbody* rb : ws.bodies) {
        BodyState& b = *Access::find(*rb);
        // Drag as a factor 1 / (1 + drag × dt) per step, expressed as Bullet's per-second damping.
        auto damping = [dt](float drag) {
            return drag <= 0.0f ? 0.0f : 1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt);
        };
        b.body->setDamping(damping(rb->drag()), damping(rb->angularDrag()));
        b.preStepVelocity = toGlm(b.body->getLinearVelocity());
    }
    ws.world.stepSimulation(dt, 0, dt);
    ++ws.step;
    bool moved = false;
    for (Rigidbody* rb : ws.bodies) {
        moved = sync.writeBack(*rb) || moved;
    }
    if (!moved) {
        // No object was touched since the sync above, so queries need not look again.
        ws.syncedChanges = Transform::changeCount();
    }
    // Queries until the next step see bodies where the step left them.
    ws.world.updateAabbs();
    ws.contacts.afterStep(ws.dispatcher);
}

void PhysicsWorld::sceneUnloading(Scene& scene) {
    // Everything in the scene goes at once: nothing in it hears exits from its neighbours.
    m_state->contacts.forgetScene(scene);
}

void PhysicsWorld::addCollider(Collider& collider) {
    std::unique_ptr<ColliderState>& slot = Access::state(collider);
    if (slot) {
        return;
    }
    slot = std::make_unique<ColliderState>();
    slot->world = this;
    slot->owner.collider = &collider;
    m_state->colliders.push_back(&collider);
    TransformSync(*m_state).attach(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    std::unique_ptr<ColliderState>& slot = Access::state(collider);
    if (!slot) {
        return;
    }
    WorldState& ws = *m_state;
    TransformSync(ws).detach(collider);
    eraseValue(ws.colliders, &collider);
    std::vector<PairRecord> ended = ws.contacts.endPairsOf(collider);
    slot.reset();
    ContactTracker::deliverExits(ended);
}

void PhysicsWorld::rebuildCollider(Collider& collider) {
    if (!Access::find(collider)) {
        return;
    }
    TransformSync sync(*m_state);
    sync.detach(collider);
    sync.attach(collider);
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
    btRigidBody::btRigidBodyConstructionInfo info(rb.mass(), nullptr, nullptr);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b.owner);
    b.body->setLinearVelocity(toBt(Access::keptVelocity(rb)));
    b.body->setAngularVelocity(toBt(Access::keptAngularVelocity(rb)));
    ws.bodies.push_back(&rb);
    TransformSync sync(ws);
    sync.rebuildCompound(rb);
    // Colliders below that belonged elsewhere (standing alone or with a body further up) join this one.
    for (Collider* c : rb.getComponentsInChildren<Collider>(true)) {
        sync.regroup(*c);
    }
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    std::unique_ptr<BodyState>& slot = Access::state(rb);
    if (!slot) {
        return;
    }
    WorldState& ws = *m_state;
    BodyState& b = *slot;
    b.leaving = true;
    for (btActionInterface* action : b.actions) {
        ws.world.removeAction(action);
    }
    b.actions.clear();
    TransformSync sync(ws);
    std::vector<Collider*> members = b.solids;
    members.insert(members.end(), b.triggers.begin(), b.triggers.end());
    for (Collider* c : members) {
        sync.detach(*c);
    }
    if (b.inWorld) {
        ws.world.removeRigidBody(b.body.get());
    }
    Access::keptVelocity(rb) = toGlm(b.body->getLinearVelocity());
    Access::keptAngularVelocity(rb) = toGlm(b.body->getAngularVelocity());
    eraseValue(ws.bodies, &rb);
    slot.reset();
    for (Collider* c : members) {
        if (Access::find(*c) != nullptr) {
            sync.attach(*c);
        }
    }
}

void PhysicsWorld::bodySettingsChanged(Rigidbody& rb) {
    if (Access::find(rb) != nullptr) {
        TransformSync(*m_state).rebuildCompound(rb);
    }
}

}  // namespace engine::physics
