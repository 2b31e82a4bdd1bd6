#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_pad.h"

namespace game {

class FPSController;
class GunHanddle;

/// The input and heads-up display of a shooting mission: it takes the aim pad, the move stick, the
/// buttons and the zoom slider, drives the rifle holder and the aim controller, starts the power-ups,
/// and redraws the scope every frame: zoom slider and label, rangefinder, ammunition, power-up counts
/// and the reticle's mil numbers, whose spacing breathes with the zoom. One per mission scene.
class EasyTouchInputController : public engine::ExpiringSingleton<EasyTouchInputController> {
public:
    using Grid = engine::Ref<engine::ui::GridLayoutGroup>;
    using TextRef = engine::Ref<engine::ui::Text>;

    engine::Ref<engine::ui::Slider> zoomSlider;
    /// The reticle's rows of marks: left wind marks, right wind marks, vertical distance marks.
    Grid zoomNegative;
    Grid zoomPositive;
    Grid distance;
    /// The slider's knob, turned with the zoom.
    engine::Ref<engine::ui::RectTransform> sliderButton;
    TextRef zoomsliderText;
    TextRef currentDistanceLabel;
    TextRef ammoNumber;
    TextRef windNumberPos;
    TextRef windNumberNeg;
    std::vector<TextRef> positiveSideZoomNumbers;
    std::vector<TextRef> negativeSideZoomNumbers;
    std::vector<engine::Ref<engine::ui::Image>> aimBarsWind;
    std::vector<TextRef> distanceTexts;
    std::vector<engine::Ref<engine::ui::Image>> aimBarsDistance;
    /// A reload runs (set by the rifle); the zoom button waits for it.
    bool isReloading = false;
    /// Wind mark numbers per rule row, five marks from the centre outwards.
    std::vector<std::vector<int>> zoomNumbers = {
        {100, 200, 300, 400, 500}, {80, 160, 240, 320, 400}, {40, 80, 120, 160, 200}, {20, 40, 60, 80, 100}};
    /// Distance mark numbers per rule row.
    std::vector<std::vector<int>> distanceNumbers = {{2000, 4000, 6000, 8000, 10000},
                                                     {1000, 2000, 3000, 4000, 5000},
                                                     {800, 1600, 2400, 3200, 4000},
                                                     {400, 800, 1200, 1600, 2000}};
    engine::Ref<engine::GameObject> zoomScope;
    engine::Ref<engine::GameObject> crossHair;
    engine::Ref<engine::GameObject> zoomScopeSprite;
    float aimSpeed = 2.0f;
    engine::Ref<GunHanddle> gunHanddle;
    engine::Ref<FPSController> FPSmotor;
    glm::vec2 aimdir{0.0f};
    glm::vec2 touchdir{0.0f};
    /// Horizontal spacing of the right wind marks when the controls started.
    float originalGridSpacing = 0.0f;
    /// The wind marks close in no further than this (canvas units between marks), so their numbers
    /// stay apart and readable at every zoom; above it the spacing breathes with the zoom as before.
    float minimumGridSpacing = 0.0f;
    TextRef spotter;
    TextRef stable;
    /// The view camera; the reticle is redrawn only when it is set.
    engine::Ref<engine::scene::Camera> fpsCamera;

    // Which widget calls which handler (scene data) ------------------------------------------------
    engine::Ref<engine::ui::TouchPad> aimPad;
    engine::Ref<engine::ui::Joystick> moveStick;
    engine::Ref<engine::ui::Button> shootButton;
    engine::Ref<engine::ui::Button> zoomButton;
    engine::Ref<engine::ui::Button> switchGunButton;
    engine::Ref<engine::ui::Button> jumpButton;
    engine::Ref<engine::ui::Button> spotterButton;
    engine::Ref<engine::ui::Button> slowMotionButton;
    engine::Ref<engine::ui::Button> stableButton;
    engine::Ref<engine::ui::Button> infoButton;

    // Input handlers: each does nothing while the mission is paused or finished, unless it says so.
    void AimDirectionDragged(glm::vec2 input);
    void AimDirectionTouchLifted();
    void MoveDirectionDragged(glm::vec2 deltaMove);
    void MoveDirectionTouchLifted();
    /// Also refused during a reload.
    void ZoomButtonPressed();
    void ShootButtonPressed();
    void switchGunPressed();
    void sliderValueChanged();
    void JumpButtonPressed();
    /// The spotter power-up: outlines the enemies for the rest of the mission.
    void nightVisionButtonPressed();
    void slowMotionButtonPressed();
    /// The stability power-up.
    void fastReloadButtonPressed();
    /// Shows the objective and outlines the enemies; answers while paused too.
    void InfoButtonPressed();

    /// Shows or hides the scope overlay (the hip crosshair shows exactly when it is hidden).
    void showZoomScope(bool activate);
    /// The screen point the rifle fires from (the centre), logged as "printed vector: (x, y, 0)".
    glm::vec3 GetMeBulletFiringPoint() const;
    /// The zoom factor is exactly 2, 6, 11 or 20, where the reticle changes its numbers.
    bool isZoomAtStep() const;
    /// The rangefinder's reading when nothing is in range.
    static constexpr const char* kNoDistance = "---";
    /// The rangefinder label for a measured distance (-10: nothing hit, "---").
    static std::string rangefinderText(int distanceUnits);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    bool ignoresInput() const;
    void updateReticle();
    void updateSlider();
    void updateReadouts();
    void enableOutlines() const;
    void bindWidgets();

    bool m_writingSlider = false;
    /// Takes this controller's listeners off the widgets again.
    std::vector<std::function<void()>> m_unbind;
};

}  // namespace game
