#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/content/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/contact_listener.h"
#include "game/gameplay/fired_bullet.h"

namespace engine {
class GameObject;
}
namespace engine::physics {
class Collider;
class Rigidbody;
struct RaycastHit;
}  // namespace engine::physics

namespace game {

class AS_ActionCamera;
class AS_ActionPreset;

/// The rifle's projectile. It flies at a constant velocity along the view, finds what it passed
/// through with ray casts over the segment travelled each physics step, hands each hit to the struck
/// character, pushes loose bodies, drops when the weapon's range falls short of the mission's, and
/// stands still while the mission is paused. A destroying hit or a contact ends it; when it goes
/// away, for whatever reason, every criminal and citizen hears the shot. It also drives the bullet
/// camera through the decisive shot.
class AS_Bullet : public engine::Component, public engine::physics::ContactListener, public FiredBullet {
public:
    /// Layers the bullet's rays never see: 2, 4, 26, 27 and 29.
    static constexpr std::uint32_t kRayMask = ~((1u << 2) | (1u << 4) | (1u << 26) | (1u << 27) | (1u << 29));
    /// Rays are never shorter than this, so thin colliders between two steps are not missed.
    static constexpr float kMinRayLength = 2.0f;
    /// Game seconds the bullet lives after it starts, at most.
    static constexpr float kLifeSeconds = 3.0f;
    static constexpr float kHitEffectSeconds = 7.0f;
    static constexpr float kDebugLineSeconds = 10.0f;
    /// Struck objects with this tag get the bullet's own hit effect.
    static constexpr const char* kImpactTag = "ZombieHit";

    // Settings ---------------------------------------------------------------------------------------
    /// Hit effect template for struck "ZombieHit" objects.
    engine::content::AssetRef ParticleHit;
    /// The weapon range that makes the bullet drop; 0 switches the drop off. Set by the rifle.
    float range = 0.0f;
    /// Set by the rifle; the struck characters read it.
    int Damage = 0;
    /// Speed along the forward direction.
    float MuzzleVelocity = 1000.0f;
    /// Push given to struck rigid bodies (an impulse).
    int HitForce = 0;
    /// Most hits one bullet handles.
    int HitCountMax = 1;
    bool DestroyWhenHit = false;
    /// Length of the ray cast when the bullet starts.
    float FirstRaylength = 2.0f;
    /// Tags the bullet passes through.
    std::vector<std::string> IgnoreTag;
    /// Tags that stop the bullet.
    std::vector<std::string> DestroyerTag;
    /// Debug line template left along every cast; none when empty.
    engine::content::AssetRef lineRenderer;
    /// Flight sound.
    std::shared_ptr<const engine::audio::AudioClip> thisBulletClip;

    // State ------------------------------------------------------------------------------------------
    /// A running cast (not the first) handled a hit.
    bool hited = false;
    /// The hit being handled came from the first cast.
    bool firsthited = false;
    /// A hit stopped the bullet.
    bool destroyed = false;
    /// Some cast handled a hit.
    bool detected = false;
    engine::Ref<AS_ActionPreset> actionPreset;
    /// Distance from the shot's start to the bullet at the last hit.
    float runningLength = 0.0f;
    float timeSinceBulletStarted = 0.0f;
    glm::vec3 pointShoot{0.0f};
    glm::vec3 initialPosition{0.0f};
    glm::vec3 initialVelocity{0.0f};
    glm::vec3 initialDirection{0.0f, 0.0f, 1.0f};
    /// Colliders already handled; none is handled twice.
    std::vector<engine::Ref<engine::physics::Collider>> hittedList;
    engine::Ref<AS_ActionCamera> actioncam;
    /// The rifle's object.
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::physics::Rigidbody> _rigidbody;
    /// The velocity the bullet keeps.
    glm::vec3 tempVelo{0.0f};
    /// Distance moved in the last frame (0.2 when it did not move).
    float runningmMagnitude = 0.0f;
    glm::vec3 latestPosition{0.0f};
    int hitcount = 0;

    void setDamage(int damage) override { Damage = damage; }
    void setRange(float weaponRange) override { range = weaponRange; }
    void setPlayer(engine::GameObject& rifle) override { player = &rifle; }

    /// Casts along the segment travelled (or, for the first cast, ahead of the muzzle) and handles
    /// what it finds; ends the bullet when a hit stops it.
    void RayShoot(bool first);
    /// The velocity of the rigid body, or the kept velocity without one.
    glm::vec3 velocity() const;
    /// The bullet has ended (a hit or a contact) and goes away at the end of the frame.
    bool ended() const { return m_ended; }

    void onCollisionEnter(const engine::physics::Collision& collision) override;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    bool keepsHit(const engine::physics::RaycastHit& hit);
    void handleHit(const engine::physics::RaycastHit& hit, glm::vec3 direction, bool first);
    void leaveDebugLine(glm::vec3 origin, glm::vec3 direction, float length) const;
    void applyRangeDrop();
    void faceVelocity();
    void setVelocity(glm::vec3 velocity);
    /// The end of the bullet by a destroying hit (`byRayCast`) or a contact.
    void endBullet(bool byRayCast);

    bool m_ended = false;
};

}  // namespace game
