#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"

namespace engine {
class GameObject;
}

namespace game {

class AS_Bullet;

/// The base of everything the player's bullet can hit. The bullet finds it through the BodyCollider of
/// the struck part and calls OnHit; criminals, citizens and zombie walkers override the three hooks.
class AS_BulletHiter : public engine::Component {
public:
    /// Hit effect the bullet creates at each hit point on this character (a template name).
    engine::content::AssetRef ParticleHit;
    /// The root of the character's hierarchy; filled in when it wakes unset.
    engine::Ref<engine::GameObject> RootObject;
    /// Effect created at the hit point by the base OnHit (a template name).
    engine::content::AssetRef DecayFX;
    /// Game seconds the DecayFX copy lives; 0 or less keeps it.
    float DecayDuration = 0.0f;
    std::vector<std::shared_ptr<const engine::audio::AudioClip>> Sounds;

    /// The bullet struck one of this character's body colliders; `bullet` carries the damage.
    virtual void OnHit(const engine::physics::RaycastHit& hit, AS_Bullet& bullet);
    /// Restores the normal movement speed.
    virtual void npcTargetedGetNormalSpeed() {}
    /// Slows a character that is being shot at.
    virtual void npcTargetedGetSlower() {}

protected:
    void awake() override;
};

}  // namespace game
