/*
 * Drives the player's rifle as a small state machine: ready, cooling down, cycling the bolt,
 * reloading or zooming. Shoot and Reload act only in the ready state, and update moves the other
 * states on from animation progress and elapsed time. A round travels from AmmoPack to Clip on a
 * reload, from Clip to the chamber count AmmoIn on a bolt cycle, and leaves as bullets in Shoot.
 * Zooming is the shared switch for sensitivity, field of view, scope display and aim wander. The
 * fixed update separately moves the model with the player's walking and turning.
 */
#include "game/gameplay/gun.h"

#include <algorithm>
#include <cmath>

#include "engine/content/templates.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/effects/particle_effect.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigidbody.h"
#include "game/gameplay/easy_touch_input_controller.h"
#include "game/gameplay/fired_bullet.h"
#include "game/gameplay/fps_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/gun_handdle.h"
#include "game/gameplay/gun_values.h"
#include "game/gameplay/mission_messages.h"
#include "game/gameplay/sound_manager.h"

namespace game {

namespace {

// Bullets and cases must stand at the muzzle when they wake (a bullet records where it started), so
// the copy is placed before it wakes rather than moved afterwards.
engine::GameObject* instantiateAt(const std::string& name, glm::vec3 position, glm::quat rotation) {
    auto* templates = engine::Engine::current().findSystem<engine::content::Templates>();
    if (templates == nullptr) {
        engine::Log::error("Template '" + name + "' not instantiated: no templates are installed");
        return nullptr;
    }
    std::string error;
    const engine::GameObject* prototype = templates->prototype(name, error);
    if (prototype == nullptr) {
        engine::Log::error("Template '" + name + "' not instantiated: " + error);
        return nullptr;
    }
    return &engine::Engine::current().instantiate(*prototype, position, rotation);
}

// The search climbs to the top of the hierarchy and then looks down, so it finds the controller
// wherever the rifle hangs below the player.
FPSController* findAimController(engine::Transform& transform) {
    return transform.root().gameObject().getComponentInChildren<FPSController>(true);
}

}  // namespace

void Gun::awake() {
    if (!animation) {
        animation = getComponent<engine::anim::Animation>();
    }
    easyInputController = EasyTouchInputController::Instance();
    // These are the rest pose that fixedUpdate sways around. They must be taken before the model
    // is lowered on the last line, or the lowered place would become the rest position. The
    // one-unit drop makes the rifle rise into view as fixedUpdate eases it back.
    rotationTemp = transform().localRotation();
    positionTemp = transform().localPosition();
    transform().setLocalPosition(positionTemp - glm::vec3(0.0f, 1.0f, 0.0f));
}

void Gun::start() {
    const engine::anim::AnimationClip* zoomClip = animation ? animation->clip("Zoom") : nullptr;
    // The scope appears when the zoom animation has run its length. The default is kept so the
    // countdown can be refilled after each use; without a clip the delay is zero.
    defaultTimeTSC = timeToShowScope = zoomClip ? zoomClip->length : 0.0f;
    FPSmotor = findAimController(transform());
    Zooming = false;
    if (!audiosource) {
        audiosource = getComponent<engine::audio::AudioSource>();
    }
    if (NormalCamera) {
        fovTemp = NormalCamera->fieldOfView;
    }
    // The chamber holds one round at most, whatever figure was configured.
    AmmoIn = std::min(AmmoIn, 1);
}

void Gun::weaponIsReady() {
    myGunValue = getComponent<GunValues>();
    if (!FPSmotor) {
        FPSmotor = findAimController(transform());
    }
    if (FPSmotor) {
        FPSmotor->ChangeStablity(stability);
    }
    GunHanddle::playerCurrentDmg = damage;
}

void Gun::update() {
    if (animation) {
        // A reload time of 0 or less (a weapon upgraded past its figure) reloads at once instead of
        // dividing by zero.
        if (engine::anim::AnimationState* reload = animation->state(ReloadPose)) {
            // Speed is clip length over wanted time, so a 3-second clip with a reload time of 2
            // plays at 1.5.
            reload->setSpeed(reload->length() / std::max(reloadTime, 0.01f));
        }
        if (engine::anim::AnimationState* bolt = animation->state(BoltPose)) {
            bolt->setSpeed(bolt->length() / FireRate);
        }
    }
    // These three are rewritten on each frame, even for an inactive rifle, so a value set
    // elsewhere lasts only until the next update.
    SemiAuto = false;
    CooldownTime = 0.8f;
    FireRate = 1.5f;
    if (!animation || !Active) {
        return;
    }
    advanceState();
    updateSensitivity();
    updateFieldOfView();
    updateScopeDelay();
}

bool Gun::hasClip(const std::string& name) const {
    return animation && animation->clip(name) != nullptr;
}

// A missing animation or state reads as 0, that is, as not yet begun.
float Gun::normalizedTime(const std::string& name) const {
    const engine::anim::AnimationState* state = animation ? animation->state(name) : nullptr;
    return state ? state->normalizedTime() : 0.0f;
}

// The name is recorded even if the clip does not exist, because advanceState compares it to tell
// whether the reload pose is still the latest one requested.
void Gun::crossFadeTo(const std::string& name) {
    m_currentClip = name;
    if (animation && hasClip(name)) {
        animation->crossFade(name, 0.5f);
    }
}

void Gun::playOnOwnSource(const Sound& clip) {
    if (audiosource && clip) {
        audiosource->playOneShot(clip);
    }
}

// Advances at most one state per frame. After a shot at 10.0 s the rifle is ready again at about
// 10.8 s, finds the chamber empty and starts the bolt, which must finish before Shoot can fire
// again.
void Gun::advanceState() {
    switch (gunState) {
        case kReady:
            if (AmmoIn <= 0) {
                if (Clip <= 0) {
                    gunState = kReloadRequested;
                    break;
                }
                // The round leaves the clip now but reaches the chamber only when the bolt closes.
                // From Clip 5 and AmmoIn 0, the counts are 4 and 0 during the cycle, then 4 and 1.
                crossFadeTo(BoltPose);
                gunState = kCyclingBolt;
                if (Zooming && FPSmotor) {
                    FPSmotor->Stun(0.2f);
                }
                if (SoundManager::audioOn()) {
                    playOnOwnSource(SoundBoltStart);
                }
                Clip -= 1;
            }
            break;
        case kCoolingDown:
            if (engine::Time::time() >= cooldowntime + CooldownTime) {
                gunState = kReady;
            }
            break;
        case kCyclingBolt: {
            // A bolt clip that stopped early (a frame longer than the clip) has finished its cycle.
            const bool playing = animation->isPlaying(BoltPose);
            const float t = playing ? normalizedTime(BoltPose) : 1.0f;
            // The case flies out once the bolt has passed BoltTime; boltout limits it to one case
            // per shot.
            if (t > BoltTime && !boltout && !Shell.empty() && ShellSpawn) {
                ejectCase();
            }
            if (t > 0.9f) {
                gunState = kReady;
                AmmoIn = 1;
                crossFadeTo(IdlePose);
                SoundManager::Instance()->PlaySFXOneShot(SoundBoltEnd);
            }
            break;
        }
        case kReloadRequested:
            startReload();
            break;
        case kReloading: {
            // Without a reload clip there is no progress to wait for, so the state is left without
            // refilling.
            if (!hasClip(ReloadPose)) {
                gunState = kReady;
                break;
            }
            // Another clip has been requested since the reload began, so its progress cannot be
            // read and the reload starts over.
            if (m_currentClip != ReloadPose) {
                startReload();
                break;
            }
            const bool playing = animation->isPlaying(ReloadPose);
            // The refill happens at 80 % of the clip, or when the clip has stopped, so a long
            // frame cannot leave the rifle stuck in this state.
            if (!playing || normalizedTime(ReloadPose) > 0.8f) {
                gunState = kReady;
                if (InfinityAmmo) {
                    Clip = ClipSize;
                } else {
                    // The pack gives what it has, up to a full clip. With ClipSize 5 and 7 in the
                    // pack, the first reload gives 5 and leaves 2; the next gives 2 and leaves 0.
                    // The subtraction is skipped for a short pack so the count cannot go negative.
                    Clip = std::min(AmmoPack, ClipSize);
                    AmmoPack = AmmoPack < ClipSize ? 0 : AmmoPack - ClipSize;
                }
                if (Clip > 0) {
                    crossFadeTo(IdlePose);
                    if (easyInputController) {
                        easyInputController->isReloading = false;
                    }
                    SoundManager::Instance()->PlaySFXOneShot(SoundReloadEnd);
                }
            }
            break;
        }
        default:
            break;
    }
}

void Gun::startReload() {
    // An empty rifle that cannot reload returns to ready, where advanceState requests a reload
    // again on the next frame. Ammunition added to AmmoPack later is therefore picked up without a
    // further call.
    if (!hasClip(ReloadPose) || (AmmoPack <= 0 && !InfinityAmmo)) {
        gunState = kReady;
        return;
    }
    crossFadeTo(ReloadPose);
    gunState = kReloading;
    // Reloading takes the player out of the scope, and the input controller is told so its display
    // agrees.
    Zooming = false;
    if (easyInputController) {
        easyInputController->showZoomScope(false);
        easyInputController->isReloading = true;
    }
    SoundManager::Instance()->PlaySFXOneShot(SoundReloadStart);
}

void Gun::ejectCase() {
    engine::Transform& spawn = *ShellSpawn;
    if (engine::GameObject* shell = instantiateAt(Shell.path, spawn.position(), spawn.rotation())) {
        if (auto* body = shell->getComponent<engine::physics::Rigidbody>()) {
            body->addForce(spawn.right() * 2.0f);
            const glm::vec3 spin(engine::Random::range(0.0f, 360.0f), engine::Random::range(0.0f, 360.0f),
                                 engine::Random::range(0.0f, 360.0f));
            body->addTorque(spin * 10.0f);
        }
        engine::Engine::current().destroy(*shell, 5.0f);
    }
    // Set even when no case could be created, so a missing template is not tried again on every
    // frame of the cycle. Shoot clears it.
    boltout = true;
    if (Zooming && FPSmotor) {
        FPSmotor->Stun(0.1f);
    }
}

void Gun::updateSensitivity() {
    if (!FPSmotor) {
        return;
    }
    const float average = (FPSmotor->sensitivityX + FPSmotor->sensitivityY) / 2.0f;
    // The multipliers take last frame's value before it is recomputed, as the view has always done.
    if (Zooming) {
        FPSmotor->sensitivityXMult = MouseSensitiveZoom;
        FPSmotor->sensitivityYMult = MouseSensitiveZoom;
        // Higher zoom turns more slowly. With both sensitivities at 15, zoom 2 gives 5 and zoom 4
        // gives 2.5; unzoomed the value is 3.75. The two formulas meet at zoom 2, and the first
        // also keeps a zoom of 0 from being a divisor.
        MouseSensitiveZoom = IndexZoom <= 2.0f ? average / 3.0f : average / IndexZoom / 1.5f;
    } else {
        FPSmotor->sensitivityXMult = MouseSensitive;
        FPSmotor->sensitivityYMult = MouseSensitive;
        MouseSensitive = average * 0.25f;
    }
    FPSmotor->setNoise(Zooming);
}

void Gun::updateFieldOfView() {
    if (!NormalCamera) {
        return;
    }
    if (!Zooming) {
        NormalCamera->fieldOfView = 50.0f;
    } else if (!ZoomFOVLists.empty() && canUpdateZoomVars && IndexZoom > 0.0f) {
        const float target = 50.0f / IndexZoom;
        const float k = engine::Time::smoothDeltaTime() * 3.0f;
        NormalCamera->fieldOfView += (target - NormalCamera->fieldOfView) * std::clamp(k, 0.0f, 1.0f);
    }
}

// Zoom() starts the countdown only when zooming in. Until it runs out, the early return keeps the
// rifle visible, the scope hidden and the field of view unchanged. With no countdown active, the
// display follows Zooming on each frame, so leaving the scope takes effect at once.
void Gun::updateScopeDelay() {
    if (canReduceTSC) {
        timeToShowScope -= engine::Time::deltaTime();
        if (timeToShowScope > 0.0f) {
            return;
        }
    }
    if (HideGunWhileZooming && FPSmotor && NormalCamera && NormalCamera->isActiveAndEnabled()) {
        FPSmotor->HideGun(!Zooming);
    }
    if (easyInputController) {
        easyInputController->showZoomScope(Zooming);
    }
    canUpdateZoomVars = Zooming;
    canReduceTSC = false;
    timeToShowScope = defaultTimeTSC;
}

void Gun::fixedUpdate() {
    if (!FPSmotor || !Active) {
        return;
    }
    GameController* mission = GameController::Instance();
    // Applied on every physics step, so the power-up's beginning and end need no separate
    // notification.
    FPSmotor->ChangeStablity(mission != nullptr && mission->isUnderNoReload ? 1000.0f : stability);

    float speed = 0.0f;
    if (FPSmotor->motor) {
        if (auto* controller =
                FPSmotor->motor->gameObject().getComponent<engine::physics::CharacterController>()) {
            speed = glm::length(controller->velocity());
        }
    }
    // Half the walking speed picks the bob: above 4 units per second it is quick and wide, below 2
    // the frequency is zero and the target stands still, and in between the defaults hold.
    const float s = std::clamp(0.5f * speed, 0.0f, 10.0f);
    float f = 1.0f;
    float a = 0.1f;
    if (s > 2.0f) {
        f = 1.4f;
        a = 0.2f;
    } else if (s < 1.0f) {
        f = 0.0f;
        a = 0.05f;
    }
    const float t = engine::Time::time();
    const float step = engine::Time::fixedDeltaTime();
    // The vertical wave runs at twice the sideways rate, so the model traces a figure of eight
    // while walking. Easing toward the target, 8 % per step at 0.02 s, also lifts the rifle after
    // awake or SetActive has lowered it.
    const glm::vec3 target =
        positionTemp + glm::vec3(a * 0.2f * std::sin(f * 5.0f * t), a * 0.3f * std::cos(f * 10.0f * t), 0.0f);
    const glm::vec3 local = transform().localPosition();
    transform().setLocalPosition(local + (target - local) * std::clamp(step * 4.0f, 0.0f, 1.0f));

    // The angles start from the rest rotation instead of the current one, so sway cannot pile up.
    // The model follows the view's last turn and rolls with sideways movement, then settles back
    // when both are zero.
    const glm::vec3 swayAngles =
        engine::Transform::toEuler(rotationTemp) +
        glm::vec3(FPSmotor->rotationDif.x, FPSmotor->rotationDif.y, 7.0f * FPSmotor->direction.x);
    transform().setLocalRotation(glm::slerp(transform().localRotation(),
                                            engine::Transform::fromEuler(swayAngles),
                                            std::clamp(step * 3.0f, 0.0f, 1.0f)));
}

void Gun::Shoot() {
    const float now = engine::Time::time();
    // Two limits apply together: FireRate seconds must have passed since the last shot, and any
    // cooldown, bolt cycle, reload or zoom must be over.
    if (!Active || now <= timefire + FireRate || gunState != kReady) {
        return;
    }
    if (AmmoIn > 0) {
        if (FPSmotor) {
            FPSmotor->Stun(KickPower);
        }
        // The shot's own sound follows the music option; every other rifle sound follows "audio".
        if (SoundManager::musicOn()) {
            playOnOwnSource(SoundGunFire);
        }
        for (int i = 0; i < BulletNum; ++i) {
            if (!Bullets.empty()) {
                fireBullet();
            }
        }
        // Lets the coming bolt cycle throw out this shot's case.
        boltout = false;
        m_currentClip = ShootPose;
        if (animation) {
            animation->stop();
            animation->play(ShootPose);
        }
        timefire = now;
        cooldowntime = now;
        gunState = kCoolingDown;
        AmmoIn -= 1;
    }
    // The chambered round had already been taken from Clip, so zero here means the last one is
    // spent. The reload request replaces the cooldown state set above.
    if (Clip <= 0) {
        gunState = kReloadRequested;
    }
}

void Gun::fireBullet() {
    if (!NormalCamera) {
        return;
    }
    engine::scene::Camera& camera = *NormalCamera;
    glm::vec3 screenPoint(static_cast<float>(engine::Screen::width() / 2),
                          static_cast<float>(engine::Screen::height() / 2), 0.0f);
    if (easyInputController) {
        screenPoint = easyInputController->GetMeBulletFiringPoint();
    }
    // The bullet starts from the camera's screen point, not from the rifle model, so it follows
    // the aim. By default that is the screen centre, 960 by 540 on a 1920 by 1080 screen, unless
    // the touch controller supplies its own point.
    const glm::vec3 muzzle = camera.screenToWorldPoint(screenPoint);
    engine::GameObject* bullet = instantiateAt(Bullets.path, muzzle, camera.transform().rotation());
    startRoutine(PlayShootFX());
    if (bullet == nullptr) {
        return;
    }
    bullet->transform().setForward(camera.transform().forward());
    if (auto* shot = bullet->getComponent<FiredBullet>()) {
        shot->setDamage(static_cast<int>(damage));
        GameController* mission = GameController::Instance();
        const float required = mission != nullptr && mission->currentLevelMeta
                                   ? mission->currentLevelMeta->MyStats().range
                                   : 0.0f;
        // A mission that asks for more range than the rifle has makes the bullet drop; without a
        // required range the bullet flies straight.
        if (required != 0.0f) {
            // When the rifle meets the required range, the bullet keeps the setting it was created
            // with.
            if (required > range) {
                shot->setRange(range);
            }
        } else {
            shot->setRange(0.0f);
        }
        shot->setPlayer(gameObject());
    }
    engine::Engine::current().destroy(*bullet, LifeTimeBullet);
}

void Gun::Reload() {
    if (gunState != kReady) {
        return;
    }
    // Both counts are emptied first, so rounds left in the old clip are given up and the new clip
    // comes wholly from AmmoPack.
    AmmoIn = 0;
    Clip = 0;
    if (auto* messages = engine::Engine::current().findObjectOfType<MissionMessages>()) {
        startRoutine(messages->showReloadMessage());
    }
    gunState = kReloadRequested;
}

// The caller sets Zooming to the wanted direction before starting this. The zooming state blocks
// shooting and reloading until the clip's length has passed.
engine::Routine Gun::Zoom() {
    engine::Ref<Gun> self(this);
    gunState = kZooming;
    isZooming = true;
    // Copied because Zooming can change during the wait, for example through SetActive.
    const bool zoomIn = Zooming;
    float length = 0.0f;
    if (hasClip("Zoom")) {
        m_currentClip = "Zoom";
        animation->crossFade("Zoom", 0.5f);
        engine::anim::AnimationState* state = animation->state("Zoom");
        length = state->length();
        // Zooming out plays the same clip backwards, which is why it starts at the clip's end.
        state->setSpeed(zoomIn ? 1.0f : -1.0f);
        state->setTime(zoomIn ? 0.0f : length);
    }
    if (zoomIn) {
        canReduceTSC = true;
    } else {
        SoundManager* sounds = SoundManager::Instance();
        sounds->PlaySFXOneShot(sounds->zoomSound);
    }
    co_await engine::WaitForSeconds{length};
    if (!self) {
        co_return;
    }
    if (zoomIn) {
        SoundManager* sounds = SoundManager::Instance();
        sounds->PlaySFXOneShot(sounds->zoomSound);
    }
    gunState = kReady;
    isZooming = false;
}

void Gun::changeZoom(int number) {
    if (!Active) {
        return;
    }
    const float next = IndexZoom + static_cast<float>(number);
    // A step outside the range is refused, not shortened: with a maximum of 6, a step of 2 from 5
    // leaves the zoom at 5.
    if (next >= 0.0f && next <= static_cast<float>(maxZoomValue)) {
        IndexZoom = next;
    }
}

void Gun::SetActive(bool active) {
    Active = active;
    gameObject().setActive(active);
    Zooming = false;
    IndexZoom = 0.0f;
    transform().setLocalPosition(positionTemp - glm::vec3(0.0f, 1.0f, 0.0f));
    if (NormalCamera) {
        NormalCamera->fieldOfView = fovTemp;
    }
}

// Called once per bullet, but effects already playing are left out of the list, so with several
// bullets per shot only the routine that started an effect will stop it. After the wait only the
// local references are used, so the rifle itself need not exist any more.
engine::Routine Gun::PlayShootFX() {
    std::vector<engine::Ref<engine::effects::ParticleEffect>> started;
    if (engine::Transform* fx = transform().find("shoot FX")) {
        for (auto* effect : fx->gameObject().getComponentsInChildren<engine::effects::ParticleEffect>(true)) {
            if (!effect->isPlaying()) {
                effect->play();
                started.emplace_back(effect);
            }
        }
    }
    co_await engine::WaitForSeconds{reloadTime - 0.01f};
    for (const auto& effect : started) {
        if (effect && effect->isPlaying()) {
            effect->stop();
        }
    }
}

// A scene without a mission controller counts as not paused.
bool Gun::drawsHipCrosshair() const {
    GameController* mission = GameController::Instance();
    return Active && NormalCamera && NormalCamera->isActiveAndEnabled() && !Zooming &&
           !(mission != nullptr && mission->isPaused) && !CrosshairImg.empty();
}

}  // namespace game
