#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/ui/canvas_group.h"
#include "game/gameplay/mission_tutorial_events.h"

namespace game {

/// How far the player has come in the mission tutorial.
struct MissionTutStatus {
    bool isLookingEnemy = false;
    bool draggedZoomSlider = false;
    bool zoomButtonPressed = false;
    bool buttonShootAndHit = false;
};

/// The tutorial of a tutorial mission: look at the target, raise the scope, set the zoom, fire. Each
/// action shows the next instruction and unlocks the next control; steps are never left backward.
/// One per tutorial mission scene.
class MissionTut_01 : public engine::ExpiringSingleton<MissionTut_01>, public MissionTutorialEvents {
public:
    /// How far the main camera's look reaches the target.
    static constexpr float kLookDistance = 3000.0f;

    /// The tutorial has been started.
    bool initialized = false;
    /// The collider on the target the player must look at: the object named "TutorialCollider".
    engine::Ref<engine::GameObject> TutorialCollider;
    /// The object tagged "MainCamera".
    engine::Ref<engine::GameObject> mainCam;
    /// The camera object whose outline renderer outlines the target; the scene's outline camera when not
    /// set.
    engine::Ref<engine::GameObject> gunCam;
    MissionTutStatus m_tutorialStatus;
    /// The aim controls and the fire control.
    engine::Ref<engine::ui::CanvasGroup> AimCanvasG;
    engine::Ref<engine::ui::CanvasGroup> ShootCanvasG;
    /// The instructions of the steps.
    engine::Ref<engine::GameObject> m1;
    engine::Ref<engine::GameObject> m2;
    engine::Ref<engine::GameObject> m3;
    engine::Ref<engine::GameObject> m4;
    engine::Ref<engine::GameObject> m5;
    /// Hidden during the tutorial; the mission screens' pause button when not set.
    engine::Ref<engine::GameObject> pauseButton;

    void ZoomButtonPressed() override;
    /// Counts only once the scope is raised.
    void ZoomSliderDragged() override;
    /// Counts only once the zoom is set.
    void ButtonShootPressed() override;
    void AimDragged() {}
    /// Called by the start button.
    void InitiateTutorial();
    /// Shows the instructions and controls that the progress so far has earned.
    void CheckStatusTutorial();

protected:
    void awake() override;
    void start() override;
    void update() override;
};

}  // namespace game
