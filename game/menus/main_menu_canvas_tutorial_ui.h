#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/menus/menu_tutorial.h"

namespace game {

class MissionMenuRegionUi;
class SideMissionsListUi;

/// The main menu's highlighted steps: a dark cover with a hole over what a step explains and the
/// step's text beside it. One tutorial runs at a time; each stores its progress, so a finished one is
/// never shown again.
class MainMenuCanvasTutorialUI : public engine::Component {
public:
    static constexpr float TutorialStepTransitionDuration = 0.5f;
    static constexpr float TutorialTextAnimationDuration = 1.0f;
    static constexpr const char* MenuTutorialLevelsScreenKey = "MainMenuLevelMissionsTutorial";
    static constexpr const char* MenuTutorialWeaponsScreenKey = "MainMenuLevelWeaponsTutorial";
    static constexpr const char* MenuTutorialBonusScreenKey = "MainMenuLevelBonusTutorial";

    /// The live overlay.
    static inline engine::Ref<MainMenuCanvasTutorialUI> instance;

    engine::Ref<engine::ui::CutoutMask> unmaskScript;
    engine::Ref<engine::ui::Text> tutorialMessageText;
    engine::Ref<engine::GameObject> tutorialCanvasParent;
    /// The rectangle the hole follows, moved onto each step's target.
    engine::Ref<engine::ui::RectTransform> dummyRect;
    /// Ends the step on screen (the player read it).
    engine::Ref<engine::ui::Button> continueButton;

    engine::Ref<MenuTutorial> missionsTutorial;
    engine::Ref<MenuTutorial> sideMissionsTutorial;
    engine::Ref<MenuTutorial> sideMissionsButtonTutorial;
    engine::Ref<MenuTutorial> missionInfoPanelTutorial;
    engine::Ref<MenuTutorial> challengingMissionInfoPanelTutorial;
    engine::Ref<MenuTutorial> weaponPanelTutorial;
    engine::Ref<MenuTutorial> missionsScreenReqCompleteTutorial;

    engine::Ref<MissionMenuRegionUi> menuRegionUi;
    engine::Ref<::game::SideMissionsListUi> SideMissionsListUi;

    /// Raised when a tutorial has shown its last step.
    engine::Signal<> onTutorialFinished;

    /// Every one of the seven tutorials is done.
    bool AreTutorialsDone() const;
    bool IsCompleteSideMission() const;
    void ShowMissionsScreenTutorial();
    void ShowSideMissionsButtonTutorial();
    void ShowSideMissionsScreenTutorial();
    void ShowInfoPanelTutorial();
    void ShowChallengingMissionPopupTutorial();
    void ShowWeaponPanelsTutorial();
    void ShowReqCompleteTutorial();
    void StartATutorialStep();
    void SomeTutorialStepFinished();
    /// The running tutorial's finish key; empty when none runs.
    std::string runningTutorial() const;
    int currentTutorialStep() const { return m_currentTutorialStep; }
    /// Ends the step on screen, as its continue button does.
    void continuePressed();

protected:
    void awake() override;
    void onDestroy() override;

private:
    bool begin(const engine::Ref<MenuTutorial>& tutorial, TutorialAsset* insertAtOne);
    void setOverlayShown(bool shown);

    engine::Ref<MenuTutorial> m_currentlyRunningTutorial;
    int m_currentTutorialStep = 0;
    /// The step inserted for this scene (a mission button or a side-mission cell), taken out again.
    engine::Ref<TutorialAsset> m_insertedStep;
};

}  // namespace game
