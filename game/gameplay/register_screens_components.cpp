/*
 * Registers the mission's screens, in-game messages and tutorials, together with the menu
 * components. The public function hands addScreensAndMessages to the registry, and that runs the
 * menu group first and then the groups defined here. Afterwards it exposes two singletons and
 * gives GameFactory a function for obtaining the on-screen messages handler. That function is only
 * stored during registration; the handler is looked up or made when it is called with a hub.
 */
#include "game/gameplay/register_screens_components.h"

#include <string>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "game/gameplay/energy_consumed_ui_in_game.h"
#include "game/gameplay/fps_controller.h"
#include "game/gameplay/mission_end_pop.h"
#include "game/gameplay/mission_tut_01.h"
#include "game/gameplay/on_screen_messages_handler.h"
#include "game/gameplay/other_ui_controller.h"
#include "game/gameplay/powerup_ui_lerper.h"
#include "game/gameplay/tutorial.h"
#include "game/gameplay/tutorial_asset.h"
#include "game/gameplay/ui_ingame_messages_handler.h"
#include "game/menus/energy_consumed_ui.h"
#include "game/menus/info_pop_up.h"
#include "game/menus/register_menus_components.h"
#include "game/services/game_factory.h"

namespace game {

namespace {

using engine::content::ComponentRegistry;

// Registers the mission screens, the end screen, the in-game energy display and the power-up
// pulse.
void addScreens(ComponentRegistry& registry) {
    using C = OtherUiController;
    // The yes and no actions and the level data are left out of the fields, as they are set at run
    // time by showConfirmationDialogue and start. A confirmation can still be driven through the
    // listed methods: restartButtonPressed followed by yesButtonPressed reloads the scene.
    registry.type<C>("OtherUiController")
        .fields(ENGINE_MEMBERS(C, sharePop, missionSuccessPop, missionFailPop, rateUsPopup, pop, energyPopup,
                               pauseMenu, confirmWindow, topBar, startMenu, ingameUI, levelTagLineBotbar,
                               levelTagLinePauseMenu, missionObjectiveScreenText, levelName, ScopeCanvas,
                               fpsControl, drivingUI, startButton, pauseButton, resumeButton, restartButton,
                               quitButton, yesButton, noButton, addEnergyButton, rateAppButton,
                               closeRateUsButton))
        .methods(ENGINE_MEMBERS(C, botBarStartButtonPressed, pauseButtonPressed, restartButtonPressed,
                                quitButtonPressed, yesButtonPressed, noButtonPressed, topBarAddEnergyPressed,
                                RateAppButton, ShowMissionSuccessPopup, ShowMissionFailPopup, ShowSharePopup,
                                ShowRateUsPopup));
    using E = missionEndPop;
    // IsTutorialLevel is static, so a lambda wraps it and ignores the object it is given.
    registry.type<E>("missionEndPop")
        .fields(ENGINE_MEMBERS(E, scores, totalScore, goldGiven, missionEndLine, nextButton, restartButton,
                               pop, doubleRewardTriedOnce, xpGiven))
        .methods(ENGINE_MEMBERS(E, InitTheseValues, nextButtonPressed, restartButtonPressed,
                                GivePointsAndMoveToNextScene, MissionPoints))
        .method("IsTutorialLevel", [](E&) { return missionEndPop::IsTutorialLevel(); })
        .methods(ENGINE_MEMBERS(E, payableTotal));
    // Lists no members of its own and names EnergyConsumedUI as its base.
    registry.type<EnergyConsumedUIInGame>("EnergyConsumedUIInGame").base<EnergyConsumedUI>();
    registry.type<PowerupUILerper>("PowerupUILerper")
        .fields(ENGINE_MEMBERS(PowerupUILerper, myTweeningImage, colorToTweenTo, button, pulseSeconds))
        .methods(ENGINE_MEMBERS(PowerupUILerper, doTweenForSeconds));
}

void addMessages(ComponentRegistry& registry) {
    using H = UIIngameMessagesHandler;
    // The four messages are registered as routines, while the blood effect and the two queries are
    // ordinary methods. A member has to stay in the list that fits its kind.
    registry.type<H>("UIIngameMessagesHandler")
        .fields(ENGINE_MEMBERS(H, yellowMessage, yellowMessageHeading, yellowMessageContent, redMessage,
                               redMessageHeading, redMessageContent, headShotMessage, reloadMessage, bloodFx,
                               moveSpeed))
        .routines(ENGINE_MEMBERS(H, showYellowMessageForTime, showRedMessageForTime, showHeadShotMessage,
                                 showReloadMessage))
        .methods(ENGINE_MEMBERS(H, showBloodEffect, isYellowShowing, isRedShowing));
    // The static findOrCreate is not listed; it is reached through the function given to
    // GameFactory below.
    registry.type<OnScreenMessagesHandler>("OnScreenMessagesHandler")
        .fields(ENGINE_MEMBERS(OnScreenMessagesHandler, bottomPopupMessage, sideShortMessage))
        .methods(ENGINE_MEMBERS(OnScreenMessagesHandler, ShowObjective));
}

// One step of the mission tutorial's progress.
template <bool MissionTutStatus::*Flag>
auto statusSetter() {
    // The flag is a template argument, so the lambda needs no capture. With zoomButtonPressed as
    // the flag, passing true sets that member of m_tutorialStatus and leaves the others alone.
    return [](MissionTut_01& t, bool value) { t.m_tutorialStatus.*Flag = value; };
}
// The reading half of the pair, which takes the tutorial as const and so cannot change its
// progress.
template <bool MissionTutStatus::*Flag>
auto statusGetter() {
    return [](const MissionTut_01& t) { return t.m_tutorialStatus.*Flag; };
}

void addMissionTutorial(ComponentRegistry& registry) {
    using T = MissionTut_01;
    // The four progress flags sit inside m_tutorialStatus, one level below the component, so each
    // gets its own field with a setter and a getter. Both must name the same flag: a mismatched
    // pair still compiles because all are bool. Mind the case as well: the field zoomButtonPressed
    // only stores the flag, while ZoomButtonPressed is the method that reports the press.
    registry.type<T>("MissionTut_01")
        .fields(ENGINE_MEMBERS(T, initialized, TutorialCollider, mainCam, gunCam))
        .field("isLookingEnemy", statusSetter<&MissionTutStatus::isLookingEnemy>(),
               statusGetter<&MissionTutStatus::isLookingEnemy>())
        .field("draggedZoomSlider", statusSetter<&MissionTutStatus::draggedZoomSlider>(),
               statusGetter<&MissionTutStatus::draggedZoomSlider>())
        .field("zoomButtonPressed", statusSetter<&MissionTutStatus::zoomButtonPressed>(),
               statusGetter<&MissionTutStatus::zoomButtonPressed>())
        .field("buttonShootAndHit", statusSetter<&MissionTutStatus::buttonShootAndHit>(),
               statusGetter<&MissionTutStatus::buttonShootAndHit>())
        .fields(ENGINE_MEMBERS(T, AimCanvasG, ShootCanvasG, m1, m2, m3, m4, m5, pauseButton))
        .methods(ENGINE_MEMBERS(T, ZoomButtonPressed, ZoomSliderDragged, ButtonShootPressed, AimDragged,
                                InitiateTutorial, CheckStatusTutorial));
}

void addTutorials(ComponentRegistry& registry) {
    // Both enumerations are registered before TutorialAsset, which has a step type and a show type
    // among its fields.
    registry.enumeration<TutorialStepType>("TutorialStepType",
                                           ENGINE_ENUMERATORS(TutorialStepType, TimeBased, EventBased));
    registry.enumeration<TutorialShowType>(
        "TutorialShowType", ENGINE_ENUMERATORS(TutorialShowType, ShowHasToBeCalled, AlreadyShowing));
    using A = TutorialAsset;
    // StartTutorialStep takes an argument that the registered operation does not ask for; the
    // lambda passes an empty value in its place.
    registry.type<A>("TutorialAsset")
        .fields(ENGINE_MEMBERS(A, tutorialMessage, rectToMask, textRect, stepType, showType, m_stepTime))
        .methods(ENGINE_MEMBERS(A, TutorialMessage))
        .method("StartTutorialStep", [](A& a) { a.StartTutorialStep({}); })
        .methods(ENGINE_MEMBERS(A, ExecuteEvent, Show, Hide, TotalWordsInText));
    registry.type<Tutorial>("Tutorial")
        .fields(ENGINE_MEMBERS(Tutorial, tutorialAssets, TutorialFinishKey))
        .methods(ENGINE_MEMBERS(Tutorial, IsTutorialDone, GetValidTutorialStep, SetTutorialStepFinished));
}

void addScreensAndMessages(ComponentRegistry& registry) {
    // The menu components go in first, ahead of the screens that use menu types, such as
    // EnergyConsumedUI as a base.
    registerMenusComponents(registry);
    addScreens(registry);
    addMessages(registry);
    addMissionTutorial(registry);
    addTutorials(registry);
    engine::automation::Singletons::expose<UIIngameMessagesHandler>("UIIngameMessagesHandler");
    engine::automation::Singletons::expose<MissionTut_01>("MissionTut_01");
    // The lambda turns the handler into the plain Component pointer that is expected here. When
    // the handler can be neither found nor made, the null result is passed on, so whoever calls
    // this has to allow for it.
    QuorvanePackage::GameFactory::provideOnScreenMessagesHandler(
        [](engine::GameObject& hub) -> engine::Component* {
            return OnScreenMessagesHandler::findOrCreate(hub);
        });
}

}  // namespace

void registerScreensComponents(ComponentRegistry& registry) {
    // Hands over the function without running it here, so the registry decides when the
    // registration takes place.
    registry.include(&addScreensAndMessages);
}

}  // namespace game
