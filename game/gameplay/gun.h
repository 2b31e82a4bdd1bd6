#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/animation.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset_ref.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/camera.h"

namespace game {

class EasyTouchInputController;
class FPSController;
class GunHanddle;
class GunValues;

/// One rifle model: its animations, ammunition, zoom, fire cadence, shot effects and the sway of the
/// model in the view. A player object may carry several; exactly one is active.
///
/// `gunState` holds one of the k-named states below as a number, the way scripts and scene data read it.
/// A fresh rifle has a chambered round and a full magazine, so its first magazine
/// gives ClipSize + 1 shots and every later one ClipSize.
class Gun : public engine::Component {
public:
    using Sound = std::shared_ptr<const engine::audio::AudioClip>;

    ENGINE_CLONEABLE(Gun)

    /// The values of `gunState`.
    static constexpr int kReady = 0;
    static constexpr int kCoolingDown = 1;      ///< after a shot, for CooldownTime
    static constexpr int kCyclingBolt = 2;      ///< the bolt pose chambers the next round
    static constexpr int kReloadRequested = 3;  ///< the reload starts on the next frame
    static constexpr int kReloading = 4;
    static constexpr int kZooming = 5;  ///< the zoom animation plays

    float damage = 1.0f;
    float range = 100000.0f;
    /// Seconds a reload animation lasts: the weapon's reload time less 1.5.
    float reloadTime = 1.0f;
    float stability = 1.0f;
    int maxZoomValue = 10;
    bool Active = true;
    /// The bullet template (its bullet component implements FiredBullet).
    engine::content::AssetRef Bullets;
    float LifeTimeBullet = 5.0f;
    /// The spent-case template.
    engine::content::AssetRef Shell;
    engine::Ref<engine::Transform> ShellSpawn;
    engine::Ref<engine::scene::Camera> NormalCamera;
    /// Minimum seconds between shots (always 1.5).
    float FireRate = 1.5f;
    float KickPower = 10.0f;
    /// Zoom is applied only when this has an entry.
    std::vector<float> ZoomFOVLists;
    /// The zoom factor (magnification).
    float IndexZoom = 0.0f;
    /// Seconds after a shot before the bolt cycles (always 0.8).
    float CooldownTime = 0.8f;
    /// Point of the bolt animation (normalised) at which the case flies out.
    float BoltTime = 0.35f;
    /// Resource path of the hip crosshair picture.
    std::string CrosshairImg;
    bool HideGunWhileZooming = true;
    Sound SoundGunFire;
    Sound SoundBoltEnd;
    Sound SoundBoltStart;
    Sound SoundReloadStart;
    Sound SoundReloadEnd;
    float MouseSensitive = 1.0f;
    /// The player has asked for the scope view.
    bool Zooming = false;
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    int BulletNum = 1;
    /// Rounds in the magazine, the chambered one not counted.
    int Clip = 30;
    int ClipSize = 30;
    /// The chambered round: 1 or 0.
    int AmmoIn = 1;
    int AmmoPack = 90;
    float MouseSensitiveZoom = 0.5f;
    bool boltout = false;
    float timefire = 0.0f;
    int gunState = kReady;
    engine::Ref<engine::audio::AudioSource> audiosource;
    float fovTemp = 0.0f;
    float cooldowntime = 0.0f;
    glm::quat rotationTemp{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 positionTemp{0.0f};
    std::string IdlePose = "Idle";
    std::string ShootPose = "Shoot";
    std::string ReloadPose = "Reload";
    std::string BoltPose = "Bolt";
    engine::Ref<FPSController> FPSmotor;
    engine::Ref<engine::anim::Animation> animation;
    engine::Ref<GunHanddle> myGunHandle;
    engine::Ref<GunValues> myGunValue;
    /// Countdown until the scope view shows after a zoom-in; starts at the "Zoom" clip's length.
    float timeToShowScope = 0.0f;
    float defaultTimeTSC = 0.0f;
    bool canReduceTSC = false;
    /// The field of view follows IndexZoom.
    bool canUpdateZoomVars = true;
    engine::Ref<EasyTouchInputController> easyInputController;
    /// The zoom animation routine runs.
    bool isZooming = false;

    /// The weapon's figures have been copied in by its GunValues.
    void weaponIsReady();
    /// Fires when the rifle is active, ready and 1.5 s have passed since the last shot.
    void Shoot();
    /// A manual reload, from the ready state only.
    void Reload();
    /// Plays the scope-raise (Zooming) or scope-lower animation; the caller toggles Zooming first.
    engine::Routine Zoom();
    /// Takes IndexZoom + number when it stays within [0, maxZoomValue].
    void changeZoom(int number);
    void SetActive(bool active);
    /// Starts the muzzle effects under the child "shoot FX" for the length of a reload.
    engine::Routine PlayShootFX();
    /// The hip crosshair is drawn this frame: active, view camera on, not zoomed, not paused, picture set.
    bool drawsHipCrosshair() const;
    /// The clip the rifle treats as its current one (the last it switched to).
    const std::string& currentClip() const { return m_currentClip; }

protected:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    void advanceState();
    void updateSensitivity();
    void updateFieldOfView();
    void updateScopeDelay();
    void startReload();
    void ejectCase();
    void fireBullet();
    void playOnOwnSource(const Sound& clip);
    bool hasClip(const std::string& name) const;
    float normalizedTime(const std::string& name) const;
    void crossFadeTo(const std::string& name);

    std::string m_currentClip;
};

}  // namespace game
