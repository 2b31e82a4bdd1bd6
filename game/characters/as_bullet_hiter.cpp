/*
 * Answers a hit by creating a DecayFX copy at the struck point and, for a positive duration,
 * scheduling its destruction at once, so no later call has to remove it.
 */
#include "game/characters/as_bullet_hiter.h"

#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

void AS_BulletHiter::awake() {
    if (!RootObject) {
        RootObject = &transform().root().gameObject();
    }
}

void AS_BulletHiter::OnHit(const engine::physics::RaycastHit& hit, AS_Bullet&) {
    if (DecayFX.empty()) {
        return;
    }
    engine::GameObject* effect = engine::content::Templates::instantiate(DecayFX);
    // Without a created effect there is nothing to place or destroy.
    if (effect == nullptr) {
        return;
    }
    effect->transform().setPosition(hit.point);
    if (DecayDuration > 0.0f) {
        engine::Engine::current().destroy(*effect, DecayDuration);
    }
}

}  // namespace game
