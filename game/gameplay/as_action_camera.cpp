/*
 * Drives the camera of the decisive shot and the slow motion around it. TriggerCinematicCamera
 * sets a flag, after which update calls ThePerfectSlowMotion frame by frame; that takes over from
 * the other cameras, sets the flight's length and counts it down in real time. DecisiveShotEnded
 * either starts the kill's slow motion or calls ClearTarget, which resets the flight and gives the
 * scope back. These paths share the time scale target and the slow period: applySlowTime writes
 * them, and update eases the scale back to 1 when the period is over.
 */
#include "game/gameplay/as_action_camera.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/scene/camera.h"
#include "engine/scene/light.h"
#include "engine/ui/canvas_group.h"
#include "game/gameplay/as_action_preset.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_characters.h"
#include "game/gameplay/sound_manager.h"

namespace game {

namespace {

// Gives the object a CanvasGroup if it has none and resets it to visible and usable, so
// ScopeStatus can later hide it without deactivating the object. Null in gives null out.
engine::ui::CanvasGroup* fadeGroupOn(engine::GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    auto* group = object->getComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) {
        group = &object->addComponent<engine::ui::CanvasGroup>();
    }
    group->setAlpha(1.0f);
    group->setInteractable(true);
    group->setBlocksRaycasts(true);
    return group;
}

engine::audio::AudioListener* listenerOf(const engine::scene::Camera& camera) {
    return camera.getComponent<engine::audio::AudioListener>();
}

}  // namespace

void AS_ActionCamera::awake() {
    instance = this;
    engine::Engine& engine = engine::Engine::current();
    scopeCanvasGroup = fadeGroupOn(engine.find("ScopeCanvas"));
    if (engine::GameObject* inGame = engine.find("UI InGame")) {
        engine::Transform* gui = inGame->transform().find("Ingame GUI");
        otherInGUI = fadeGroupOn(gui != nullptr ? &gui->gameObject() : nullptr);
    }
    engine::GameObject* player = engine.find("Player");
    // The name is tried first, then the tag. With neither, r_gunEnd is not set here, and
    // moveToStart does nothing while it is null.
    if (player == nullptr) {
        player = engine.findWithTag("Player");
    }
    if (player != nullptr) {
        r_gunEnd = player->transform().find("R_ActionCamStartingPos");
    }
    myCam = getComponent<engine::scene::Camera>();
    MainCamera = myCam;
}

void AS_ActionCamera::start() {
    for (const engine::Ref<AS_ActionPreset>& preset : ActionPresets) {
        if (AS_ActionPreset* p = preset.get()) {
            p->Initialize();
        }
    }
    // update multiplies this remembered step by the time scale. Scaling the current step instead
    // would shrink it further on each slow frame.
    initialFixedTimeStep = engine::Time::fixedDeltaTime();
    initialDeltaTimeStep = engine::Time::deltaTime();
    initialMaximumDeltaTime = engine::Time::maximumDeltaTime();
    moveToStart();
}

void AS_ActionCamera::moveToStart() {
    if (engine::Transform* rest = r_gunEnd.get()) {
        transform().setPosition(rest->position());
        transform().setRotation(rest->rotation());
    }
}

void AS_ActionCamera::update() {
    // The time scale is left alone during a pause, so the easing below does not start time again.
    if (const GameController* mission = GameController::Instance(); mission != nullptr && mission->isPaused) {
        holdWhilePaused();
        return;
    }
    float unscaled = engine::Time::unscaledDeltaTime();
    // manualUpdate is a one-time request to reset, cleared as soon as it is served.
    if (manualUpdate) {
        ClearTarget();
        manualUpdate = false;
    }
    // After the kill the view widens by 11 degrees per real second, up to 90.
    if (!canReduceFov) {
        newFov = std::min(90.0f, newFov + 11.0f * unscaled);
        if (myCam) {
            myCam->fieldOfView = newFov;
        }
    }
    // The struck object may still move, so the point to look at is refreshed while it exists.
    if (engine::GameObject* struck = AS_ActionPreset::goHit.get()) {
        viewPoint = struck->transform().position();
    }
    // Every frame, so the camera always pulls the time scale toward its target; the physics step
    // shrinks with it so slow motion stays smooth.
    float scale = glm::mix(engine::Time::timeScale(), timeScaleTarget, 0.5f);
    engine::Time::setTimeScale(scale);
    engine::Time::setFixedDeltaTime(initialFixedTimeStep * scale);
    // Measured on the real clock, so slow motion does not lengthen its own period. The new target
    // takes effect from the next frame's easing.
    if (engine::Time::realtimeSinceStartup() >= slowtimeTemp + SlowTimeDuration) {
        timeScaleTarget = 1.0f;
    }
    keepOtherCamerasOff();
    AS_ActionPreset* preset = GetPresets();
    if (preset == nullptr) {
        return;
    }
    if (preset->canMoveTowards) {
        // Counted in scaled time, so the wait before the approach lasts longer in real seconds
        // while time is slow.
        bandageTimer -= engine::Time::deltaTime();
    }
    // Until the hit is finished the view narrows by 7 degrees per real second, down to 50, and a
    // triggered flight goes on. Once finished is set, the flight code no longer runs and cannot
    // replace the kill's slow motion.
    if (!preset->finished) {
        if (canReduceFov) {
            newFov = std::max(50.0f, newFov - 7.0f * unscaled);
            if (myCam) {
                myCam->fieldOfView = newFov;
            }
        }
        if (startActionBOI) {
            ThePerfectSlowMotion(kFlightStartScale, kFlightTopScale, kNearEnemyScale, kScaleChangeSpeed);
        }
    } else if (bandageTimer <= 0.0f) {
        AS_ActionPreset::SmoothLook(transform(), viewPoint, 0.8f);
        preset->LerpCameraToCriminal(2.0f, false);
    }
}

void AS_ActionCamera::holdWhilePaused() {
    // The slow period is measured in real seconds; it starts later by the paused time, so what was
    // left of it runs after the pause.
    slowtimeTemp += engine::Time::unscaledDeltaTime();
    // Still needed in a pause, because other code may switch a camera back on meanwhile.
    keepOtherCamerasOff();
}

void AS_ActionCamera::keepOtherCamerasOff() {
    if (cameraTemp) {
        // Covers the cameras listed by CameraActive; one created later is not in the list.
        // Destroyed ones are skipped.
        for (const engine::Ref<engine::scene::Camera>& cam : cams) {
            if (cam && cam.get() != myCam.get() && cam->enabled()) {
                cam->setEnabled(false);
            }
        }
    }
    if (SpotLight && MainCamera) {
        SpotLight->setEnabled(MainCamera->enabled());
    }
}

AS_ActionPreset* AS_ActionCamera::GetPresets() const {
    // Only the first preset steers this camera, although start initializes the whole list.
    return ActionPresets.empty() ? nullptr : ActionPresets.front().get();
}

void AS_ActionCamera::TriggerCinematicCamera(AS_Bullet&) {
    engine::Log::debug("called");
    ScopeStatus(false);
    // The flight itself begins in update, on the next unpaused frame whose preset is not finished.
    startActionBOI = true;
    SoundManager* sound = SoundManager::Instance();
    sound->PlaySFXOneShot(sound->bulletFly);
}

void AS_ActionCamera::ActionBullet(float) {
    setTarget();
}

void AS_ActionCamera::setTarget() {
    // CameraActive switches off this camera too, so it has to be switched on afterwards. Repeated
    // calls are harmless to the saved states, as CameraActive returns early while they are held.
    CameraActive();
    if (engine::scene::Camera* own = myCam.get()) {
        own->setEnabled(true);
        if (engine::audio::AudioListener* listener = listenerOf(*own)) {
            listener->setEnabled(true);
        }
    }
}

void AS_ActionCamera::CameraActive() {
    // A second pass would save the switched-off states over the real ones, and CameraRestore would
    // then bring nothing back.
    if (cameraTemp) {
        return;
    }
    cams.clear();
    cameraEnabledTemp.clear();
    audiolistenerEnabledTemp.clear();
    for (engine::scene::Camera* camera :
         engine::Engine::current().findObjectsOfType<engine::scene::Camera>()) {
        engine::audio::AudioListener* listener = listenerOf(*camera);
        // The three lists are filled in step: the same index means the same camera. A camera
        // without a listener is stored as false.
        cams.emplace_back(camera);
        cameraEnabledTemp.push_back(camera->enabled());
        audiolistenerEnabledTemp.push_back(listener != nullptr && listener->enabled());
        camera->setEnabled(false);
        if (listener != nullptr) {
            listener->setEnabled(false);
        }
    }
    cameraTemp = true;
}

void AS_ActionCamera::CameraRestore() {
    if (cameraTemp) {
        // Cleared first, so keepOtherCamerasOff stops switching off the cameras restored here.
        cameraTemp = false;
        cams.clear();
        for (engine::scene::Camera* camera :
             engine::Engine::current().findObjectsOfType<engine::scene::Camera>()) {
            cams.emplace_back(camera);
        }
        // Cameras made or destroyed meanwhile break the pairing by index, so nothing is restored then.
        if (cams.size() == cameraEnabledTemp.size() && cams.size() == audiolistenerEnabledTemp.size()) {
            for (std::size_t i = 0; i < cams.size(); ++i) {
                cams[i]->setEnabled(cameraEnabledTemp[i]);
                if (engine::audio::AudioListener* listener = listenerOf(*cams[i])) {
                    listener->setEnabled(audiolistenerEnabledTemp[i]);
                }
            }
        }
    }
    // Runs even when no camera was taken over, because TriggerCinematicCamera hides the scope
    // before the flight does that.
    ScopeStatus(true);
}

void AS_ActionCamera::ScopeStatus(bool activate) {
    for (engine::ui::CanvasGroup* group : {scopeCanvasGroup.get(), otherInGUI.get()}) {
        if (group != nullptr) {
            group->setAlpha(activate ? 1.0f : 0.0f);
            // Alpha alone would leave an invisible interface that still takes touches.
            group->setInteractable(activate);
            group->setBlocksRaycasts(activate);
        }
    }
}

// Puts the flight state back for the next shot. It does not change the time scale target: that
// returns to 1 when the slow period ends, or at once when the caller sets it, as ResetIfNotDead
// does.
void AS_ActionCamera::ClearTarget() {
    engine::Log::debug("cleared target");
    HitTarget = false;
    newFov = kIdleFov;
    canReduceFov = true;
    moveToStart();
    startActionBOI = false;
    canDoSlowMotion = false;
    nearCriminalSlow = false;
    finalCamDuration = 0.0f;
    staticFinalTime = 0.0f;
    bandageTimer = kBandageSeconds;
    CameraRestore();
}

void AS_ActionCamera::ResetIfNotDead() {
    const MissionCharacters& characters = MissionCharacters::current();
    // Goes on only when the shot was decisive and a criminal or zombie is still alive; otherwise
    // the camera keeps its state.
    if (!characters.isDecisiveShot() ||
        (characters.criminalsAlive() <= 0 && characters.zombiesAlive() <= 0)) {
        return;
    }
    ClearTarget();
    timeScaleTarget = 1.0f;
    SoundManager* sound = SoundManager::Instance();
    sound->startRoutine(sound->StopEfxSource(0.3f));
}

engine::Routine AS_ActionCamera::_SetNormalTime(float delay) {
    co_await engine::WaitForSeconds{delay};
    // A pause is checked once a second, so normal time can return up to a second of waiting after
    // the pause ends. With no controller the loop ends at once.
    while (GameController* controller = GameController::Instance()) {
        if (!controller->isPaused) {
            break;
        }
        co_await engine::WaitForSeconds{1.0f};
    }
    HitTarget = true;
    timeScaleTarget = 1.0f;
}

float AS_ActionCamera::AliveEnemyDistance() const {
    std::optional<glm::vec3> enemy = MissionCharacters::current().firstLiveEnemyPosition();
    // With no live enemy the distance is 0, which makes the flight's length 0 and lets it end on
    // its next frame.
    return enemy ? glm::distance(transform().position(), *enemy) : 0.0f;
}

void AS_ActionCamera::applySlowTime(float scale, float realSeconds) {
    timeScaleTarget = scale;
    // Setting the actual scale along with its target skips the easing, so the slow motion starts
    // at once.
    engine::Time::setTimeScale(scale);
    SlowTimeDuration = realSeconds;
    slowtimeTemp = engine::Time::realtimeSinceStartup();
}

void AS_ActionCamera::ThePerfectSlowMotion(float stTimeScale, float midTimeScale, float endTimeScale,
                                           float scaleChangeSpeed) {
    // The first call sets the flight up and later ones advance it, until ClearTarget resets
    // canDoSlowMotion.
    if (canDoSlowMotion) {
        DoStartingSlowMotion(stTimeScale, stTimeScale, midTimeScale, endTimeScale, scaleChangeSpeed);
        return;
    }
    float distance = AliveEnemyDistance();
    setTarget();
    // The slow time lasts what was left of the previous flight; the new flight's length comes after.
    applySlowTime(stTimeScale, finalCamDuration);
    // In real seconds: 250 units give 10 seconds and 400 units give 5, so far shots use the faster
    // rate.
    finalCamDuration = distance < 300.0f ? distance / 25.0f : distance / 80.0f;
    staticFinalTime = finalCamDuration;
    canDoSlowMotion = true;
}

// Needs stScale and endScale to be no greater than mdScale, since std::clamp requires ordered
// bounds.
void AS_ActionCamera::DoStartingSlowMotion(float overridedTimeSc, float stScale, float mdScale,
                                           float endScale, float speedChange) {
    float unscaled = engine::Time::unscaledDeltaTime();
    finalCamDuration -= unscaled;
    engine::Log::debug(fmt::format("{}", finalCamDuration));
    float base = stScale;
    bool applied = false;
    // Covers the first thousandth of the flight: with 10 seconds in all, it holds while more than
    // 9.99 remain, so a longer first frame skips it.
    if (finalCamDuration > 0.999f * staticFinalTime) {
        base = overridedTimeSc;
        applied = true;
    } else if (finalCamDuration > 0.0f && !nearCriminalSlow) {
        // Worked out from stScale each frame, not added up: a speedChange of 0.1 and a 0.02 second
        // frame give 0.09 above stScale, limited by mdScale.
        base = std::clamp(stScale + 45.0f * speedChange * unscaled, stScale, mdScale);
        applied = true;
    }
    if (applied) {
        setTarget();
        applySlowTime(base, finalCamDuration);
    }
    // Near the enemy this call comes last, so its lower scale replaces one applied above.
    if (nearCriminalSlow) {
        float nearScale = std::clamp(base - 35.0f * speedChange * unscaled, endScale, mdScale);
        setTarget();
        applySlowTime(nearScale, finalCamDuration);
    }
    if (finalCamDuration <= 0.0f) {
        ClearTarget();
    }
}

void AS_ActionCamera::DecisiveShotEnded(bool byRayCast, AS_ActionPreset* preset) {
    const MissionCharacters& characters = MissionCharacters::current();
    // The kill sequence needs a decisive shot that leaves no criminal or zombie alive; otherwise
    // play goes on through ClearTarget.
    if (characters.isDecisiveShot() && characters.criminalsAlive() < 1 && characters.zombiesAlive() < 1) {
        canReduceFov = false;
        applySlowTime(kKillTimeScale, kKillSlowSeconds);
        SoundManager* sound = SoundManager::Instance();
        sound->PlaySFXOneShot(sound->bulletFleshHit);
        // Only a ray-cast hit knows its victim, so only it starts the approach.
        if (byRayCast && preset != nullptr) {
            // finished ends the flight branch in update, and canMoveTowards starts the wait that
            // precedes the approach.
            preset->finished = true;
            preset->canMoveTowards = true;
        }
    } else {
        ClearTarget();
    }
}

}  // namespace game
