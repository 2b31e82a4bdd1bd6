#pragma once

// Keeps Bullet's objects in line with the colliders, rigid bodies and their transforms. Bullet stays
// behind this header: only the physics module's own .cpp files include it.

namespace engine::physics {
class Collider;
class Rigidbody;
}  // namespace engine::physics

namespace engine::physics::detail {

struct BodyState;
struct ColliderState;
struct WorldState;

/// Builds, moves and rebuilds the Bullet side of colliders and bodies. A solid collider below a rigid
/// body is a part of that body's compound shape; any other collider is a collision object of its own.
/// Static and kinematic colliders follow their transforms; dynamic bodies write their pose back.
class TransformSync {
public:
    explicit TransformSync(WorldState& ws) : m_ws(ws) {}

    /// Gives a registered collider its place: a part of the body it moves with, or an object of its own.
    void attach(Collider& c);
    /// Takes a registered collider out of Bullet, leaving it registered.
    void detach(Collider& c);
    /// Moves a registered collider to the body it belongs with now, when that is another than before.
    void regroup(Collider& c);
    /// Builds a body's compound shape from its parts anew and puts the body where its transform is.
    void rebuildCompound(Rigidbody& rb);
    /// Checks every body and the colliders whose transforms changed since the last look.
    void fullSync();
    /// After a step: a moving dynamic body puts its object where the simulation left it. Returns
    /// whether it moved the object.
    bool writeBack(Rigidbody& rb);

private:
    void applySettings(Rigidbody& rb, BodyState& b);
    /// Checks one standalone collider against its transform; returns whether it moved.
    bool syncStandalone(Collider& c, bool full);
    /// Checks a body's pose (and, on a full sync, its parts) against the transforms.
    void syncBody(Rigidbody& rb, bool full);
    void makeStandalone(Collider& c, ColliderState& s, Rigidbody* body);
    void joinBody(Collider& c, ColliderState& s, Rigidbody& body);
    void becomeMoving(ColliderState& s);
    void rescaleParts(BodyState& b);

    WorldState& m_ws;
};

}  // namespace engine::physics::detail
