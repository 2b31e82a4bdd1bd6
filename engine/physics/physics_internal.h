#pragma once

// Bullet stays behind this header: only the physics module's own .cpp files include it.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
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

/// A built Bullet volume: the shape and whatever it points into.
struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> parts;
    std::unique_ptr<btTriangleMesh> mesh;
    explicit operator bool() const { return shape != nullptr; }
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

/// One pair of colliders touching, as the contact table keeps it.
struct PairRecord {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    bool enteredA = false;
    bool enteredB = false;
    long seenStep = 0;
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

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
    std::map<PairKey, PairRecord> pairs;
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

/// The collider behind a collision object; for a body, the collider of the compound part `part`.
Collider* colliderOf(const btCollisionObject* object, int part);
/// Whether a query with these settings reports the collider.
bool queryAccepts(const Collider& collider, std::uint32_t layerMask, bool includeTriggers);

}  // namespace engine::physics::detail
