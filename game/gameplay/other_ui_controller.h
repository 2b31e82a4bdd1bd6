#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/level_meta.h"
#include "game/gameplay/mission_screens.h"

namespace game {

class FPSController;
class InfoPopUp;
class missionEndPop;

/// The screens of a mission scene around the play: the start screen with the objective, the pause
/// menu, the restart and quit confirmation, the energy popup, the end screens and the rate-us popup.
/// The mission waits paused behind the start screen until the player presses start.
class OtherUiController : public engine::Component, public MissionScreens {
public:
    engine::Ref<engine::GameObject> sharePop;
    engine::Ref<missionEndPop> missionSuccessPop;
    engine::Ref<missionEndPop> missionFailPop;
    engine::Ref<engine::GameObject> rateUsPopup;
    engine::Ref<InfoPopUp> pop;
    engine::Ref<engine::GameObject> energyPopup;
    engine::Ref<engine::GameObject> pauseMenu;
    engine::Ref<engine::GameObject> confirmWindow;
    engine::Ref<engine::GameObject> topBar;
    engine::Ref<engine::GameObject> startMenu;
    /// The in-game interface around the scope.
    engine::Ref<engine::GameObject> ingameUI;
    engine::Ref<engine::ui::Text> levelTagLineBotbar;
    engine::Ref<engine::ui::Text> levelTagLinePauseMenu;
    engine::Ref<engine::ui::Text> missionObjectiveScreenText;
    /// The actions of the confirmation window.
    std::function<void()> yes;
    std::function<void()> no;
    /// The scene's name, taken when the screens start.
    std::string levelName;
    std::shared_ptr<LevelMeta> m_currentLevelMeta;
    /// The object named "ScopeCanvas".
    engine::Ref<engine::GameObject> ScopeCanvas;
    /// The aim controller.
    engine::Ref<FPSController> fpsControl;
    /// The driving mission's interface (a DrivingInterface), when the scene has one.
    engine::Ref<engine::Component> drivingUI;

    // The screens' buttons.
    engine::Ref<engine::ui::Button> startButton;
    engine::Ref<engine::ui::Button> pauseButton;
    engine::Ref<engine::ui::Button> resumeButton;
    engine::Ref<engine::ui::Button> restartButton;
    engine::Ref<engine::ui::Button> quitButton;
    engine::Ref<engine::ui::Button> yesButton;
    engine::Ref<engine::ui::Button> noButton;
    engine::Ref<engine::ui::Button> addEnergyButton;
    engine::Ref<engine::ui::Button> rateAppButton;
    engine::Ref<engine::ui::Button> closeRateUsButton;

    /// The start screen's button: the mission begins.
    void botBarStartButtonPressed();
    /// Pauses or resumes (showing an interstitial when one is ready).
    void pauseButtonPressed();
    void restartButtonPressed();
    void quitButtonPressed();
    /// Stores both actions and opens the confirmation window.
    void showConfirmationDialogue(std::function<void()> yesAction, std::function<void()> noAction);
    void yesButtonPressed();
    void noButtonPressed();
    void topBarAddEnergyPressed();
    /// Opens the game's page in the app store.
    void RateAppButton();

    void ShowMissionSuccessPopup() override;
    void ShowMissionFailPopup() override;
    void ShowSharePopup() override {}
    /// Counts an eligible win and shows the rate-us popup on every third.
    void ShowRateUsPopup() override;
    void InitEndScreen(bool won, const std::string& missionText, int objective, int headshot, int multiKill,
                       const std::string& goldReward) override;
    void HideIngameUI() override;

protected:
    void awake() override;
    void start() override;

private:
    void wireButtons();
    void answerConfirmation(const std::function<void()>& action);
};

}  // namespace game
