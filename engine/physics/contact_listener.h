#pragma once

#include "engine/physics/collision.h"

namespace engine::physics {

class Collider;

/// Implemented by components that want to hear about contacts. The physics world finds listeners among
/// the components of a collider's object, and of its rigid body's object when that is another one, and
/// calls them during the fixed step. Exits also come when a touching collider is disabled or destroyed.
class ContactListener {
public:
    virtual ~ContactListener() = default;
    /// `other` started overlapping a trigger on this side, or this trigger started overlapping it.
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    /// Once per fixed step while the overlap lasts (not in the step of entering).
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
    /// Once per fixed step while the solid contact lasts (not in the step of entering).
    virtual void onCollisionStay(const Collision& collision) { (void)collision; }
    virtual void onCollisionExit(const Collision& collision) { (void)collision; }
};

}  // namespace engine::physics
