/*
 * Runs the screens around a mission: it fills in the objective texts, turns button presses into
 * pausing, scene loads and popups, and brings up the end screens. awake looks up references left
 * unset and connects the buttons; start then reads the selected mission and hides the in-game
 * interface until the start button shows it. Restart and quit do not act at once: each stores its
 * action in yes and no and opens one shared confirmation window, whose two buttons run what was
 * stored last. Screen parts may be unset, and the show and setText helpers skip those.
 */
#include "game/gameplay/other_ui_controller.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/target_indicator.h"
#include "engine/sdk/browser.h"
#include "engine/sdk/sdk_settings.h"
#include "engine/sdk/services.h"
#include "engine/ui/menu_screen.h"
#include "game/characters/global_npc_holder.h"
#include "game/gameplay/driving_interface.h"
#include "game/gameplay/fps_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/gameplay/mission_end_pop.h"
#include "game/gameplay/mission_tut_01.h"
#include "game/gameplay/rate_us_counter.h"
#include "game/gameplay/sound_manager.h"
#include "game/menus/info_pop_up.h"
#include "game/services/game_factory.h"

namespace game {

namespace {

constexpr const char* kMainMenu = "MainMenu";

// Changes only the ASCII letters a to z, so "Kill 2" becomes "KILL 2". Other bytes, such as those
// of a UTF-8 accented letter, pass through as they are.
std::string upperCase(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

// A screen that is a menu screen fades with its group; any other part is switched on and off.
void show(engine::GameObject* part, bool visible) {
    if (part == nullptr) {
        return;
    }
    if (auto* screen = part->getComponent<engine::ui::MenuScreen>()) {
        visible ? screen->show() : screen->hide();
        // Leaving here keeps setActive away from a menu screen, which would otherwise be switched
        // off at once while it is still fading.
        return;
    }
    part->setActive(visible);
}

void show(const engine::Ref<engine::GameObject>& part, bool visible) {
    show(part.get(), visible);
}

void setText(const engine::Ref<engine::ui::Text>& text, std::string value) {
    if (engine::ui::Text* t = text.get()) {
        t->setText(std::move(value));
    }
}

}  // namespace

void OtherUiController::awake() {
    engine::Engine& engine = engine::Engine::current();
    // A reference that is already set wins; the searches only fill the empty ones.
    if (!ScopeCanvas) {
        ScopeCanvas = engine.find("ScopeCanvas");
    }
    if (!fpsControl) {
        fpsControl = engine.findObjectOfType<FPSController>(true);
    }
    if (!drivingUI) {
        // The field holds a plain Component, so the interface is cast across here and cast back
        // when the mission starts. A null search result stays null through the cast.
        drivingUI = dynamic_cast<engine::Component*>(engine.findObjectOfType<DrivingInterface>(true));
    }
    wireButtons();
}

void OtherUiController::wireButtons() {
    // The click handlers keep this reference instead of a raw pointer and check it on each press,
    // so a press after these screens are gone does nothing.
    const engine::Ref<OtherUiController> self(this);
    // Pause and resume share one handler because it toggles.
    const std::pair<engine::Ref<engine::ui::Button>, void (OtherUiController::*)()> buttons[] = {
        {startButton, &OtherUiController::botBarStartButtonPressed},
        {pauseButton, &OtherUiController::pauseButtonPressed},
        {resumeButton, &OtherUiController::pauseButtonPressed},
        {restartButton, &OtherUiController::restartButtonPressed},
        {quitButton, &OtherUiController::quitButtonPressed},
        {yesButton, &OtherUiController::yesButtonPressed},
        {noButton, &OtherUiController::noButtonPressed},
        {addEnergyButton, &OtherUiController::topBarAddEnergyPressed},
        {rateAppButton, &OtherUiController::RateAppButton},
    };
    for (const auto& [button, handler] : buttons) {
        if (engine::ui::Button* b = button.get()) {
            // The init-capture copies the member pointer out of the structured binding, so the
            // handler does not depend on the local table, which is gone by the time a press
            // arrives.
            b->onClick.add([self, handler = handler] {
                if (OtherUiController* screens = self.get()) {
                    (screens->*handler)();
                }
            });
        }
    }
    // Connected apart from the table because closing the popup has no method of its own to point
    // at.
    if (engine::ui::Button* close = closeRateUsButton.get()) {
        close->onClick.add([self] {
            if (OtherUiController* screens = self.get()) {
                show(screens->rateUsPopup, false);
            }
        });
    }
}

void OtherUiController::start() {
    const GameController* mission = GameController::Instance();
    engine::Log::debug(fmt::format("game controller pause is = {}", mission != nullptr && mission->isPaused));
    levelName = engine::Engine::current().activeScene().name();
    m_currentLevelMeta = GameController::selectedMission();
    // Without a selected mission the three texts keep what they already hold. Only the objective
    // is put in capitals; both tag lines show the description unchanged.
    if (m_currentLevelMeta) {
        const LevelInfo info = m_currentLevelMeta->LevelInfo();
        setText(levelTagLineBotbar, info.levelDescription);
        setText(levelTagLinePauseMenu, info.levelDescription);
        setText(missionObjectiveScreenText, upperCase(info.levelObjective));
    }
    show(ingameUI, false);
}

void OtherUiController::botBarStartButtonPressed() {
    SoundManager* sounds = SoundManager::Instance();
    sounds->PlaySfx(sounds->afterStartIngame);
    // Only the pause flag: the time scale stays as it is.
    if (GameController* mission = GameController::Instance()) {
        mission->isPaused = false;
    }
    show(topBar, false);
    show(startMenu, false);
    show(ingameUI, true);
    engine::scene::TargetIndicator::setAllVisible(true);
    // The characters are started after the pause flag is cleared above, and the tutorial after
    // them.
    if (GlobalNPCHolder* registry = GlobalNPCHolder::Instance()) {
        registry->startLevel();
    }
    if (GameController::isTutorialMission()) {
        if (MissionTut_01* tutorial = MissionTut_01::Instance()) {
            tutorial->InitiateTutorial();
        }
    }
    if (auto* driving = dynamic_cast<DrivingInterface*>(drivingUI.get())) {
        show(driving->easyTouchDriverCvas(), true);
    }
}

// Serves both the pause and the resume button, so an available interstitial is shown on either
// press. This comes before the controller check and therefore happens even when there is no
// mission to pause.
void OtherUiController::pauseButtonPressed() {
    QuorvanePackage::GameFactory* hub = QuorvanePackage::GameFactory::registered();
    if (QuorvanePackage::AdsHandler* ads = hub != nullptr ? hub->AdsHandler() : nullptr;
        ads != nullptr && ads->IsInterstitialAvailable()) {
        ads->ShowInterstitial();
    }
    GameController* mission = GameController::Instance();
    if (mission == nullptr) {
        return;
    }
    // Both screens are set from the flag as it stands after the toggle, which keeps them opposite:
    // going from false to true shows the pause menu and hides the in-game interface.
    mission->pauseGameToggle();
    show(pauseMenu, mission->isPaused);
    show(ingameUI, !mission->isPaused);
}

void OtherUiController::restartButtonPressed() {
    // The empty second action means that No runs nothing of its own and the window just closes.
    showConfirmationDialogue(
        [] {
            // Normal speed is restored before the load because the start button of the reloaded
            // scene clears only the pause flag and leaves the time scale alone.
            engine::Time::setTimeScale(1.0f);
            engine::Engine& engine = engine::Engine::current();
            engine.loadScene(engine.activeScene().name());
        },
        {});
}

void OtherUiController::quitButtonPressed() {
    showConfirmationDialogue(
        [] {
            engine::Time::setTimeScale(1.0f);
            engine::Engine::current().loadScene(kMainMenu);
        },
        {});
}

void OtherUiController::showConfirmationDialogue(std::function<void()> yesAction,
                                                 std::function<void()> noAction) {
    // Both actions are replaced together, so a quit request cannot leave a restart's answer
    // behind. They are not cleared after an answer.
    yes = std::move(yesAction);
    no = std::move(noAction);
    show(confirmWindow, true);
}

void OtherUiController::yesButtonPressed() {
    answerConfirmation(yes);
}

void OtherUiController::noButtonPressed() {
    answerConfirmation(no);
}

// Common end of both answers: run the stored action if there is one, stop the level end sound,
// then close the window.
void OtherUiController::answerConfirmation(const std::function<void()>& action) {
    // Taken before the action runs, since the action may destroy this object; members may be
    // touched afterwards only if the reference still holds.
    const engine::Ref<OtherUiController> self(this);
    if (action) {
        // A copy: the action may load a scene, which (outside a frame) takes these screens away at once.
        std::function<void()> run = action;
        run();
    }
    SoundManager::Instance()->StopLevelEndSound();
    if (self) {
        show(confirmWindow, false);
    }
}

void OtherUiController::topBarAddEnergyPressed() {
    show(energyPopup, true);
}

void OtherUiController::RateAppButton() {
    // Without configured services the press does nothing.
    if (engine::sdk::Services::isConfigured()) {
        engine::sdk::Services::browser().open(engine::sdk::Services::settings().link("storePage"));
    }
}

void OtherUiController::ShowMissionSuccessPopup() {
    // Switches off the text's parent, so whatever else sits under it disappears too. A text
    // without a parent is left showing.
    if (engine::ui::Text* objective = missionObjectiveScreenText.get()) {
        if (engine::GameObject* holder = objective->gameObject().parent()) {
            holder->setActive(false);
        }
    }
    if (missionEndPop* screen = missionSuccessPop.get()) {
        screen->gameObject().setActive(true);
    }
}

// Same steps as for a win, with the fail screen. The values shown on it come separately, through
// InitEndScreen.
void OtherUiController::ShowMissionFailPopup() {
    if (engine::ui::Text* objective = missionObjectiveScreenText.get()) {
        if (engine::GameObject* holder = objective->gameObject().parent()) {
            holder->setActive(false);
        }
    }
    if (missionEndPop* screen = missionFailPop.get()) {
        screen->gameObject().setActive(true);
    }
}

void OtherUiController::ShowRateUsPopup() {
    // Asking also advances the stored count, so call this once per eligible win and not merely to
    // test whether the popup is due.
    if (RateUsCounter::countEligibleWin()) {
        show(rateUsPopup, true);
    }
}

void OtherUiController::InitEndScreen(bool won, const std::string& missionText, int objective, int headshot,
                                      int multiKill, const std::string& goldReward) {
    // Only fills in the screen that matches the result; it does not show it. If that screen is
    // unset the values are dropped.
    if (missionEndPop* screen = (won ? missionSuccessPop : missionFailPop).get()) {
        screen->InitTheseValues(missionText, objective, headshot, multiKill, goldReward);
    }
}

void OtherUiController::HideIngameUI() {
    show(ingameUI, false);
}

}  // namespace game
