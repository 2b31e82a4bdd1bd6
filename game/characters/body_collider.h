#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace game {

/// Marks a body-part collider of a character. The bullet looks for it on every collider it strikes and
/// calls OnHit on the AS_BulletHiter of `father`. The part's object name is the bone name that picks the
/// death animation.
class BodyCollider : public engine::Component {
public:
    ENGINE_CLONEABLE(BodyCollider)

    /// The character object that carries the AS_BulletHiter.
    engine::Ref<engine::GameObject> father;
};

}  // namespace game
