#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/gameplay/bullet_camera_control.h"

namespace engine {
class Transform;
}
namespace engine::scene {
class Camera;
class Light;
}  // namespace engine::scene
namespace engine::ui {
class CanvasGroup;
}

namespace game {

class AS_ActionPreset;
class AS_Bullet;

/// The bullet camera: turns the lethal shot on the last enemy into a slow-motion scene. While the
/// decisive bullet flies it takes over the view from every other camera, hides the scope and the
/// interface and holds time at a few hundredths, lower still while the bullet passes a live enemy;
/// after the kill it widens its view and drifts to a point above the victim while time runs at 0.08.
/// One per mission scene, reachable through `instance`. Every frame it pulls the engine's time scale
/// halfway toward `timeScaleTarget`, except while the mission is paused: then the camera holds still
/// and leaves the paused time alone, and its slow-motion periods resume where they were.
class AS_ActionCamera : public engine::Component, public BulletCameraControl {
public:
    static constexpr float kFlightStartScale = 0.03f;
    static constexpr float kFlightTopScale = 0.18f;
    static constexpr float kNearEnemyScale = 0.01f;
    static constexpr float kScaleChangeSpeed = 0.1f;
    static constexpr float kKillTimeScale = 0.08f;
    static constexpr float kKillSlowSeconds = 1.9f;
    static constexpr float kBandageSeconds = 0.45f;
    static constexpr float kIdleFov = 80.0f;

    /// Presets; only the first is used.
    std::vector<engine::Ref<AS_ActionPreset>> ActionPresets;
    /// Real seconds the current slow time scale lasts.
    float SlowTimeDuration = 2.0f;
    /// The current action reached its target.
    bool HitTarget = false;
    /// Real time the current slow time scale started.
    float slowtimeTemp = 0.0f;
    /// Enabled states of the scene's cameras and of their audio listeners before the take-over.
    std::vector<bool> cameraEnabledTemp;
    std::vector<bool> audiolistenerEnabledTemp;
    float timeScaleTarget = 1.0f;
    /// The other cameras are switched off.
    bool cameraTemp = false;
    /// Follows whether MainCamera is enabled.
    engine::Ref<engine::scene::Light> SpotLight;
    engine::Ref<engine::scene::Camera> MainCamera;
    engine::Ref<engine::ui::CanvasGroup> scopeCanvasGroup;
    engine::Ref<engine::ui::CanvasGroup> otherInGUI;
    /// Game seconds after the kill before the camera moves to the victim.
    float bandageTimer = kBandageSeconds;
    /// Field of view during an action.
    float newFov = kIdleFov;
    /// The view narrows (true) or widens (false).
    bool canReduceFov = true;
    /// Where the camera rests: the player's "R_ActionCamStartingPos".
    engine::Ref<engine::Transform> r_gunEnd;
    /// Position of the last struck character part.
    glm::vec3 viewPoint{0.0f};
    /// A one-time request: the next frame clears the target.
    bool manualUpdate = false;
    engine::Ref<engine::scene::Camera> myCam;
    /// The flight slow motion has been set up.
    bool canDoSlowMotion = false;
    /// Real seconds of flight slow motion left.
    float finalCamDuration = 0.0f;
    /// A decisive shot's flight is in progress.
    bool startActionBOI = false;
    /// The flight's length in real seconds, computed at its start.
    float staticFinalTime = 0.0f;
    /// A live enemy is inside the bullet's slow trigger.
    bool nearCriminalSlow = false;
    /// The cameras found when switching.
    std::vector<engine::Ref<engine::scene::Camera>> cams;

    /// The scene's bullet camera.
    static inline engine::Ref<AS_ActionCamera> instance;
    /// The engine's step values when the camera started; 1 before that.
    static inline float initialFixedTimeStep = 1.0f;
    static inline float initialDeltaTimeStep = 1.0f;
    static inline float initialMaximumDeltaTime = 1.0f;

    /// The first preset, or nullptr.
    AS_ActionPreset* GetPresets() const;
    /// A decisive bullet was fired: hides the scope and starts the flight slow motion.
    void TriggerCinematicCamera(AS_Bullet& bullet);
    /// Takes over the view (the won mission keeps it under the end screen).
    void ActionBullet(float actionduration) override;
    /// Switches every other camera off and this one on.
    void setTarget();
    /// Switches every camera of the scene off, remembering how they were (once).
    void CameraActive();
    /// Gives the scene's cameras back their remembered states and shows the interface.
    void CameraRestore();
    /// Shows (and lets through input) or hides the scope canvas and the in-game interface.
    void ScopeStatus(bool activate);
    /// Back to idle: the scope view at the start position with the other cameras restored.
    void ClearTarget();
    /// Back to idle at normal time when the decisive shot has left an enemy alive.
    void ResetIfNotDead();
    /// Waits `delay` game seconds and the end of any pause, then eases time back to normal.
    engine::Routine _SetNormalTime(float delay);
    /// Distance to the first living zombie walker, else criminal; 0 when none lives.
    float AliveEnemyDistance() const;
    /// One frame of the decisive flight's slow motion.
    void ThePerfectSlowMotion(float stTimeScale, float midTimeScale, float endTimeScale,
                              float scaleChangeSpeed);
    /// The flight's slow motion after its first frame.
    void DoStartingSlowMotion(float overridedTimeSc, float stScale, float mdScale, float endScale,
                              float speedChange);
    /// The decisive bullet ended by a hit (`byRayCast`) or a contact: the kill view when no criminal and
    /// no zombie is left, else idle.
    void DecisiveShotEnded(bool byRayCast, AS_ActionPreset* preset);
    /// Sets the time scale and its target to `scale` for `realSeconds`.
    void applySlowTime(float scale, float realSeconds);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    void moveToStart();
    /// While the mission is paused: no time-scale pull, no flight and no clock running down; other
    /// cameras stay off.
    void holdWhilePaused();
    void keepOtherCamerasOff();
};

}  // namespace game
