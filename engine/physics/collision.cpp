/*
 * Looks up the other side of a contact through its references on each call, preferring the body's
 * transform, because a body may sit on a parent of the collider's object.
 */
#include "engine/physics/collision.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics {

GameObject* Collision::gameObject() const {
    Collider* c = collider.get();
    return c ? &c->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    if (Rigidbody* body = rigidbody.get()) {
        return &body->transform();
    }
    Collider* c = collider.get();
    return c ? &c->transform() : nullptr;
}

}  // namespace engine::physics
