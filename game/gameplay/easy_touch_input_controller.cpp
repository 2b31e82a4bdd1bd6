/*
 * Turns touch input into rifle and movement commands and draws the scope's readings from the
 * rifle's state. awake attaches listeners to the widgets, and onDestroy takes them off. The drag
 * handlers only store a direction, which update passes to FPSmotor each frame, while the button
 * and slider handlers act at once on the rifle holder, the motor or the mission. In the other
 * direction, update reads the zoom, ammunition and distance from gunHanddle and writes them to the
 * reticle, slider and labels. A paused or finished mission stops update and nearly every handler
 * through ignoresInput.
 */
#include "game/gameplay/easy_touch_input_controller.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/scene/highlighter.h"
#include "game/data/constants.h"
#include "game/gameplay/fps_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/gun_handdle.h"
#include "game/gameplay/mission_tutorial_events.h"
#include "game/gameplay/objective_message.h"
#include "game/gameplay/spotter_status.h"
#include "game/progression/global_game_controller.h"
#include "game/services/game_factory.h"

namespace game {

namespace {

// Adds a listener to a widget's signal and remembers how to take it off again.
template <class Widget, class SignalOf, class Callback>
void listen(std::vector<std::function<void()>>& unbind, const engine::Ref<Widget>& widget, SignalOf signalOf,
            Callback callback) {
    // A scene may leave a widget out: nothing is bound then, and no unbinder is stored for it.
    if (!widget) {
        return;
    }
    auto& signal = signalOf(*widget);
    const int id = signal.add(std::move(callback));
    // The unbinder holds the widget by reference handle and checks it again when it runs, because
    // the widget may be gone before this controller is.
    unbind.push_back([widget, signalOf, id] {
        if (widget) {
            signalOf(*widget).remove(id);
        }
    });
}

// Accepts an unset label, so callers can write to optional readouts without a check of their own.
void setText(const EasyTouchInputController::TextRef& text, std::string value) {
    if (text) {
        text->setText(std::move(value));
    }
}

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->setActive(active);
    }
}

}  // namespace

void EasyTouchInputController::awake() {
    // The slider must hold fractions because updateSlider writes the rifle's own zoom factor into
    // it; sliderValueChanged cuts the player's value to a whole number itself.
    if (zoomSlider) {
        zoomSlider->setWholeNumbers(false);
    }
    bindWidgets();
}

void EasyTouchInputController::bindWidgets() {
    // Each callback holds this checked handle instead of a bare this pointer, so a signal raised
    // after the controller is gone does nothing.
    engine::Ref<EasyTouchInputController> self(this);
    // The selector's auto& return type matters: it yields the widget's own signal, where a plain
    // auto would try to return a copy that the widget never raises.
    listen(
        m_unbind, aimPad, [](engine::ui::TouchPad & p) -> auto& { return p.onTouchMove; },
        [self](glm::vec2 delta) {
            if (self) {
                self->AimDirectionDragged(delta);
            }
        });
    listen(
        m_unbind, aimPad, [](engine::ui::TouchPad & p) -> auto& { return p.onTouchUp; },
        [self] {
            if (self) {
                self->AimDirectionTouchLifted();
            }
        });
    listen(
        m_unbind, moveStick, [](engine::ui::Joystick & j) -> auto& { return j.onMove; },
        [self](glm::vec2 axis) {
            if (self) {
                self->MoveDirectionDragged(axis);
            }
        });
    listen(
        m_unbind, moveStick, [](engine::ui::Joystick & j) -> auto& { return j.onMoveEnd; },
        [self] {
            if (self) {
                self->MoveDirectionTouchLifted();
            }
        });
    listen(
        m_unbind, zoomSlider, [](engine::ui::Slider & s) -> auto& { return s.onValueChanged; },
        [self](float) {
            if (self) {
                self->sliderValueChanged();
            }
        });
    // One row per button, all bound by the loop below. A new button needs only a row here and a
    // handler that takes no arguments.
    const std::pair<engine::Ref<engine::ui::Button>, void (EasyTouchInputController::*)()> buttons[] = {
        {shootButton, &EasyTouchInputController::ShootButtonPressed},
        {zoomButton, &EasyTouchInputController::ZoomButtonPressed},
        {switchGunButton, &EasyTouchInputController::switchGunPressed},
        {jumpButton, &EasyTouchInputController::JumpButtonPressed},
        {spotterButton, &EasyTouchInputController::nightVisionButtonPressed},
        {slowMotionButton, &EasyTouchInputController::slowMotionButtonPressed},
        {stableButton, &EasyTouchInputController::fastReloadButtonPressed},
        {infoButton, &EasyTouchInputController::InfoButtonPressed},
    };
    for (const auto& [button, handler] : buttons) {
        listen(
            m_unbind, button, [](engine::ui::Button & b) -> auto& { return b.onClick; },
            [self, handler = handler] {
                if (self) {
                    (self.get()->*handler)();
                }
            });
    }
}

void EasyTouchInputController::onDestroy() {
    // The listeners live in the widgets' signals, so they have to be removed there; clearing the
    // list alone would leave them attached.
    for (const auto& unbind : m_unbind) {
        unbind();
    }
    m_unbind.clear();
}

void EasyTouchInputController::start() {
    engine::Time::setTargetFrameRate(60);
    if (zoomPositive) {
        // Must be read before the first updateReticle, which overwrites this spacing every frame
        // and uses the stored value as the widest setting.
        originalGridSpacing = zoomPositive->spacing().x;
    }
    if (FPSmotor) {
        FPSmotor->breathHolderValtarget = 0.0f;
        FPSmotor->breathHolderVal = 0.0f;
        // With the aim wander offered, the breathing fades in over the first frames instead of being
        // held for good, so the rifle's stability shows in the scope.
        if (FPSmotor->aimWander) {
            FPSmotor->breathHolderValtarget = 1.0f;
        }
    }
}

bool EasyTouchInputController::ignoresInput() const {
    const GameController* mission = GameController::Instance();
    // Without a mission controller in the scene, input is accepted.
    return mission != nullptr && (mission->isPaused || mission->isGameFinished);
}

void EasyTouchInputController::update() {
    if (ignoresInput()) {
        return;
    }
    updateReticle();
    updateSlider();
    updateReadouts();
    if (FPSmotor) {
        // Both directions are handed over every frame, so a held finger keeps acting between drag
        // events until the lift handler zeroes the value.
        FPSmotor->mouseDirection = aimdir;
        // The stick's vertical axis becomes z, the forward part of the move; y stays 0 so the
        // stick never moves the player up or down.
        FPSmotor->Move(glm::vec3(touchdir.x, 0.0f, touchdir.y));
    }
}

void EasyTouchInputController::updateReticle() {
    if (!fpsCamera || !gunHanddle || !gunHanddle->CurrentGun) {
        return;
    }
    // The zoom picks one of four number rows: below 6, below 11, below 20, and the rest. s is the
    // position within the band and grows with the zoom. A factor of 8 gives row 1 and s = 0.8; a
    // factor of 30 gives row 3 and s = 1.5, which is clamped further down.
    const float z = gunHanddle->CurrentGun->IndexZoom;
    int row = 3;
    float s = z / 20.0f;
    if (z < 6.0f) {
        row = 0;
        s = z / 5.0f;
    } else if (z < 11.0f) {
        row = 1;
        s = z / 10.0f;
    } else if (z < 20.0f) {
        row = 2;
        s = z / 19.0f;
    }
    for (std::size_t i = 0; i < 5; ++i) {
        // The tables are editable data, so a missing row or a short one reads as 0 instead of
        // running past its end.
        const int wind = row < static_cast<int>(zoomNumbers.size()) && i < zoomNumbers[row].size()
                             ? zoomNumbers[row][i]
                             : 0;
        const int range = row < static_cast<int>(distanceNumbers.size()) && i < distanceNumbers[row].size()
                              ? distanceNumbers[row][i]
                              : 0;
        if (i < positiveSideZoomNumbers.size()) {
            setText(positiveSideZoomNumbers[i], std::to_string(wind));
        }
        if (i < negativeSideZoomNumbers.size()) {
            // The left side reuses the right side's number with its sign turned: 80 on the right
            // is -80 on the left.
            setText(negativeSideZoomNumbers[i], std::to_string(-wind));
        }
        if (i < distanceTexts.size()) {
            setText(distanceTexts[i], std::to_string(range));
        }
    }
    if (!zoomPositive) {
        return;
    }
    glm::vec2 spacing = zoomPositive->spacing();
    if (isZoomAtStep()) {
        // At a step the marks jump straight to full spacing, without easing, because the numbers
        // beside them have just changed scale.
        spacing.x = originalGridSpacing;
    } else {
        // Within a band the marks close in from the full spacing to the smallest that keeps their
        // numbers apart, never past it (the last band's scale passes 1 on long rifles).
        const float floor = std::clamp(minimumGridSpacing, 0.0f, originalGridSpacing);
        // A larger s gives a tighter spacing. With a full spacing of 100, a floor of 40 and a zoom
        // of 8, s is 0.8 and the target is 40 + 0.2 * 60 = 52. From s = 1 upwards it is the floor
        // itself.
        const float target = floor + (1.0f - std::clamp(s, 0.0f, 1.0f)) * (originalGridSpacing - floor);
        // Covers a share of the remaining way each frame, about 0.13 at 60 frames per second. The
        // clamp to 1 keeps a frame longer than an eighth of a second from overshooting the target.
        const float k = std::clamp(engine::Time::smoothDeltaTime() * 8.0f, 0.0f, 1.0f);
        spacing.x += (target - spacing.x) * k;
    }
    // All three grids receive the whole spacing taken from zoomPositive, its y part included, so
    // they stay in step with each other.
    for (const Grid& grid : {zoomNegative, zoomPositive, distance}) {
        if (grid) {
            grid->setSpacing(spacing);
        }
    }
}

void EasyTouchInputController::updateSlider() {
    if (!gunHanddle || !gunHanddle->CurrentGun) {
        return;
    }
    const Gun& gun = *gunHanddle->CurrentGun;
    if (zoomSlider) {
        // Writing the slider is the display following the rifle, not the player moving it.
        m_writingSlider = true;
        // The range writes sit inside the guard as well as the value, so a change signal raised by
        // any of them is dropped by sliderValueChanged.
        zoomSlider->setMaxValue(static_cast<float>(gun.maxZoomValue));
        zoomSlider->setMinValue(2.0f);
        zoomSlider->setValueWithoutNotify(gun.IndexZoom);
        m_writingSlider = false;
    }
    // Truncated before formatting, so the decimal is always 0: a factor of 6.7 shows as 6.0x.
    setText(zoomsliderText, fmt::format("{:.1f}x", std::trunc(gun.IndexZoom)));
    if (sliderButton && zoomSlider) {
        const float span = zoomSlider->maxValue() - 2.0f;
        // A rifle whose maximum zoom is 2 leaves no span; t then stays 0 instead of dividing by
        // zero.
        const float t = span > 0.0f ? std::clamp((zoomSlider->value() - 2.0f) / span, 0.0f, 1.0f) : 0.0f;
        // Turns the knob from +27 degrees at the lowest zoom to -27 at the highest. With a maximum
        // of 10, a value of 6 gives t = 0.5 and an angle of 0.
        sliderButton->setRotationDegrees(-(-27.0f + 54.0f * t));
    }
}

std::string EasyTouchInputController::rangefinderText(int d) {
    if (d == -10) {
        // Nothing in range (the sky): the empty reading of a rangefinder, not a number.
        return kNoDistance;
    }
    struct Band {
        int below;
        const char* label;
    };
    // 1200 to 1399 reads 5400ft: the scale rises steadily between its neighbours 4800 and 5800.
    static constexpr Band kBands[] = {{200, "400ft"},   {400, "1000ft"},  {600, "1800ft"},   {800, "2400ft"},
                                      {1000, "3200ft"}, {1200, "4800ft"}, {1400, "5400ft"},  {1600, "5800ft"},
                                      {1800, "6200ft"}, {2000, "8000ft"}, {10000, "10000ft"}};
    // The first band whose limit lies above d wins, so the table must stay in ascending order.
    // Limits are exclusive: 199 reads 400ft and 200 reads 1000ft. From 10000 on, no band matches.
    for (const Band& band : kBands) {
        if (d < band.below) {
            return band.label;
        }
    }
    return "12000ft";
}

void EasyTouchInputController::updateReadouts() {
    if (currentDistanceLabel) {
        // Cleared first so that the label is blank, not stale, when there is no rifle holder.
        currentDistanceLabel->setText("");
        if (gunHanddle) {
            currentDistanceLabel->setText(rangefinderText(gunHanddle->currentDistanceToThings));
        }
    }
    if (gunHanddle && gunHanddle->CurrentGun) {
        const Gun& gun = *gunHanddle->CurrentGun;
        setText(ammoNumber, std::to_string(gun.AmmoIn) + "/" + std::to_string(gun.ClipSize));
    }
    if (const GlobalGameController* controller = GlobalGameController::registered()) {
        setText(spotter, std::to_string(controller->spotterPowerUp));
        setText(stable, std::to_string(controller->stablePowerUp));
    }
    // These two labels are kept blank, so text set on them elsewhere lasts only until the next
    // update.
    setText(windNumberPos, "");
    setText(windNumberNeg, "");
}

void EasyTouchInputController::AimDirectionDragged(glm::vec2 input) {
    if (!ignoresInput()) {
        // Replaces the previous drag instead of adding to it. With an aimSpeed of 2, a drag of (3,
        // -1) is stored as (6, -2).
        aimdir = input * aimSpeed;
    }
}

void EasyTouchInputController::AimDirectionTouchLifted() {
    if (!ignoresInput()) {
        aimdir = glm::vec2(0.0f);
    }
}

void EasyTouchInputController::MoveDirectionDragged(glm::vec2 deltaMove) {
    if (!ignoresInput()) {
        touchdir = deltaMove;
    }
}

void EasyTouchInputController::MoveDirectionTouchLifted() {
    if (!ignoresInput()) {
        touchdir = glm::vec2(0.0f);
    }
}

void EasyTouchInputController::ZoomButtonPressed() {
    if (ignoresInput() || isReloading) {
        return;
    }
    if (gunHanddle) {
        gunHanddle->Zoom();
    }
    if (GameController::isTutorialMission()) {
        if (auto* tutorial = engine::Engine::current().findObjectOfType<MissionTutorialEvents>()) {
            tutorial->ZoomButtonPressed();
        }
    }
    // Read after Zoom() has run, so it sees the new state. Only leaving the zoom is handled here,
    // by hiding the overlay.
    if (gunHanddle && gunHanddle->CurrentGun && !gunHanddle->CurrentGun->Zooming) {
        showZoomScope(false);
    }
}

void EasyTouchInputController::ShootButtonPressed() {
    if (!ignoresInput() && gunHanddle) {
        gunHanddle->Shoot();
    }
}

void EasyTouchInputController::switchGunPressed() {
    if (!ignoresInput() && gunHanddle) {
        gunHanddle->SwitchGun();
    }
}

void EasyTouchInputController::sliderValueChanged() {
    // m_writingSlider tells the display's own writes from the player's; without it, updateSlider
    // could feed the rifle's zoom back as a new command.
    if (m_writingSlider || ignoresInput() || !gunHanddle || !zoomSlider) {
        return;
    }
    // Cuts to a whole factor: 7.9 asks for 7. The next updateSlider then puts the slider where the
    // rifle's zoom really is.
    gunHanddle->ZoomDirectAssign(static_cast<int>(std::trunc(zoomSlider->value())));
}

void EasyTouchInputController::JumpButtonPressed() {
    if (!ignoresInput() && FPSmotor && FPSmotor->motor) {
        FPSmotor->motor->inputJump = true;
    }
}

// Follows the chain from the object tagged Player to its FPSController, that one's camera and the
// camera's outline renderer, and does nothing if a link is missing. It only switches outlines on.
void EasyTouchInputController::enableOutlines() const {
    engine::GameObject* player = engine::Engine::current().findWithTag("Player");
    auto* aim = player ? player->getComponent<FPSController>() : nullptr;
    if (aim == nullptr || !aim->FPSCamera) {
        return;
    }
    if (auto* outline = aim->FPSCamera->gameObject().getComponent<engine::scene::OutlineRenderer>()) {
        outline->setEnabled(true);
    }
}

void EasyTouchInputController::nightVisionButtonPressed() {
    if (ignoresInput()) {
        return;
    }
    // Checked before usePowerUp, so pressing again while the upgrade is active does not use
    // another one.
    if (auto* markers = engine::Engine::current().findObjectOfType<SpotterStatus>();
        markers != nullptr && markers->upgradeActive()) {
        return;
    }
    if (!GlobalGameController::Instance()->usePowerUp(Constants::spotterString)) {
        return;
    }
    enableOutlines();
}

void EasyTouchInputController::slowMotionButtonPressed() {
    GameController* mission = GameController::Instance();
    // The isUnderSlowMotion test keeps a second routine from starting over a running one. Unlike
    // the spotter and stability buttons, this one makes no usePowerUp call.
    if (ignoresInput() || mission == nullptr || mission->isUnderSlowMotion) {
        return;
    }
    startRoutine(mission->inititateSlowMotion());
}

void EasyTouchInputController::fastReloadButtonPressed() {
    GameController* mission = GameController::Instance();
    if (ignoresInput() || mission == nullptr || mission->isUnderNoReload) {
        return;
    }
    // Comes after the other refusals, so a press that cannot take effect uses nothing.
    if (!GlobalGameController::Instance()->usePowerUp(Constants::stableString)) {
        return;
    }
    startRoutine(mission->inititateNoReload());
    engine::GameObject* player = engine::Engine::current().findWithTag("Player");
    if (auto* holder = player ? player->getComponent<GunHanddle>() : nullptr) {
        holder->ApplyReloadingEffect();
    }
}

void EasyTouchInputController::InfoButtonPressed() {
    // There is no ignoresInput check here, which is why the button also answers during a pause.
    // The outlines below come on even when no mission is selected or no message handler is found.
    if (std::shared_ptr<LevelMeta> mission = GameController::selectedMission()) {
        auto* hub = QuorvanePackage::GameFactory::registered();
        if (auto* messages = hub ? hub->OnScreenMessagesHandler<ObjectiveMessage>() : nullptr) {
            messages->ShowObjective(mission->LevelInfo().levelDescription);
        }
    }
    enableOutlines();
}

void EasyTouchInputController::showZoomScope(bool activate) {
    if (ignoresInput()) {
        return;
    }
    setActive(zoomScope, activate);
    setActive(zoomScopeSprite, activate);
    // Set opposite to the scope objects, so the crosshair and the scope are never switched on
    // together here.
    setActive(crossHair, !activate);
}

glm::vec3 EasyTouchInputController::GetMeBulletFiringPoint() const {
    const GameController* mission = GameController::Instance();
    const glm::vec2 offset = mission != nullptr ? mission->fireDirection : glm::vec2(0.0f);
    // The halves are taken before the conversion to float, so an odd width of 1125 gives 562. On a
    // 1920 by 1080 screen, a fireDirection of (5, -3) gives (965, 537, 0); without a mission the
    // offset is zero.
    const glm::vec3 point(static_cast<float>(engine::Screen::width() / 2) + offset.x,
                          static_cast<float>(engine::Screen::height() / 2) + offset.y, 0.0f);
    engine::Log::debug(fmt::format("printed vector: ({:.1f}, {:.1f}, {:.1f})", point.x, point.y, point.z));
    return point;
}

bool EasyTouchInputController::isZoomAtStep() const {
    if (!gunHanddle || !gunHanddle->CurrentGun) {
        return false;
    }
    const float z = gunHanddle->CurrentGun->IndexZoom;
    // Exact comparison is intended: 6 is a step, 6.5 is not. The values 6, 11 and 20 are the band
    // limits in updateReticle and must change together with them.
    return z == 2.0f || z == 6.0f || z == 11.0f || z == 20.0f;
}

}  // namespace game
