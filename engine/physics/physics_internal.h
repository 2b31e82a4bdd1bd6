#pragma once

// Bullet stays behind this header: only the physics module's own .cpp files include it.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/built_shape.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_tracker.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics::detail {

inline btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion toBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform toBt(glm::vec3 position, glm::quat rotation) {
    return btTransform(toBt(rotation), toBt(position));
}

inline const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

template <class T>
void eraseValue(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

/// Role bits kept in a collision object's user index 2; the pair filter reads them.
enum RoleBits : int {
    ROLE_TRIGGER = 1,  ///< reports overlaps, no response
    ROLE_MOVING = 2,   ///< a standalone collider that has moved, or a kinematic body
    ROLE_DYNAMIC = 4,  ///< a simulated body
};

struct BodyState;

/// What a collision object stands for, reached through its user pointer.
struct ObjectOwner {
    /// The collider of a standalone object; nullptr for a body.
    Collider* collider = nullptr;
    /// The body of a body object, or the body a standalone trigger moves with.
    Rigidbody* body = nullptr;
    /// Set on a body object: its parts.
    BodyState* bodyState = nullptr;
};

/// A collider's life in the world.
struct ColliderState {
    PhysicsWorld* world = nullptr;
    ObjectOwner owner;
    BuiltShape built;
    /// Offset of the shape's origin from the object's position, in the object's rotated frame.
    glm::vec3 shapeOffset{0.0f};
    /// Set when the collider is its own collision object.
    std::unique_ptr<btCollisionObject> object;
    /// Set when the collider is a part of a body's compound shape.
    Rigidbody* body = nullptr;
    int childIndex = -1;
    /// The world matrix at the last sync (for a compound part: relative to its body).
    glm::mat4 lastMatrix{0.0f};
    glm::vec3 lastScale{-1.0f};
    const void* lastParent = nullptr;
    bool moved = false;
};

/// A rigid body's life in the world.
struct BodyState {
    PhysicsWorld* world = nullptr;
    ObjectOwner owner;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    std::vector<Collider*> solids;    ///< compound child i is solids[i]
    std::vector<Collider*> triggers;  ///< standalone triggers moving with the body
    std::vector<btActionInterface*> actions;
    glm::mat4 lastMatrix{0.0f};
    glm::vec3 lastScale{-1.0f};
    glm::vec3 preStepVelocity{0.0f};
    bool inWorld = false;
    bool leaving = false;
    /// Changes whenever the Bullet body is replaced, so holders of a pointer to it can tell.
    unsigned serial = 0;
};

/// The Bullet world and the bookkeeping around it.
struct WorldState {
    explicit WorldState(PhysicsWorld& owner) : owner(owner) {}
    PhysicsWorld& owner;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    ContactTracker contacts;
    long step = 0;
    unsigned nextSerial = 1;
    static constexpr std::uint64_t kNeverSynced = ~std::uint64_t{0};
    /// Transform::changeCount() at the last full sync.
    std::uint64_t syncedChanges = kNeverSynced;
};

/// The module's way into the private state of its components and world.
struct Access {
    static std::unique_ptr<ColliderState>& state(Collider& c) { return c.m_state; }
    static ColliderState* find(const Collider& c) { return c.m_state.get(); }
    static void describe(const Collider& c, glm::vec3 scale, ColliderShape& out) { c.describe(scale, out); }
    static bool followsRotation(const Collider& c) { return c.followsRotation(); }
    static bool joinsBodies(const Collider& c) { return c.joinsBodies(); }
    static std::unique_ptr<BodyState>& state(Rigidbody& b) { return b.m_state; }
    static BodyState* find(const Rigidbody& b) { return b.m_state.get(); }
    static glm::vec3& keptVelocity(Rigidbody& b) { return b.m_velocity; }
    static glm::vec3& keptAngularVelocity(Rigidbody& b) { return b.m_angularVelocity; }
    static WorldState& state(PhysicsWorld& w) { return *w.m_state; }
    static void prepareQuery(PhysicsWorld& w) { w.prepareQuery(); }
};

inline ObjectOwner* ownerOf(const btCollisionObject* object) {
    return static_cast<ObjectOwner*>(object->getUserPointer());
}

/// The collider behind a collision object; for a body, the collider of the compound part `part`.
inline Collider* colliderOf(const btCollisionObject* object, int part) {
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

/// Whether a query with these settings reports the collider. Layers are read from the colliders at
/// query time, so a layer change needs no bookkeeping.
inline bool queryAccepts(const Collider& collider, std::uint32_t layerMask, bool includeTriggers) {
    int layer = collider.layer();
    std::uint32_t bit = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
    return (bit & layerMask) != 0 && (includeTriggers || !collider.isTrigger());
}

}  // namespace engine::physics::detail
