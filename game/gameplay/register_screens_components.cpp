/*
 * Binds text names to the members of the mission's screen, message and tutorial classes, so that
 * code holding just a name can set a field or call an operation. registerScreensComponents is the
 * way in: it has the menus register their types first, stops if this registry was already filled,
 * and otherwise runs the three local helpers in turn. It then exposes two handlers to the
 * automation driver and gives the service hub a function that supplies its on-screen messages.
 * Message operations that are routines are wrapped in lambdas which start them on the handler.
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

void registerScreens(ComponentRegistry& registry) {
    using C = OtherUiController;
    // The compiler does not tie a string to the member beside it: renaming the member leaves the
    // string as it was, and changing the string breaks whoever still uses the old name. The field
    // rateAppButton and the method RateAppButton differ only in the case of their first letter, so
    // keep both spellings exact.
    registry.type<C>("OtherUiController")
        .field("sharePop", &C::sharePop)
        .field("missionSuccessPop", &C::missionSuccessPop)
        .field("missionFailPop", &C::missionFailPop)
        .field("rateUsPopup", &C::rateUsPopup)
        .field("pop", &C::pop)
        .field("energyPopup", &C::energyPopup)
        .field("pauseMenu", &C::pauseMenu)
        .field("confirmWindow", &C::confirmWindow)
        .field("topBar", &C::topBar)
        .field("startMenu", &C::startMenu)
        .field("ingameUI", &C::ingameUI)
        .field("levelTagLineBotbar", &C::levelTagLineBotbar)
        .field("levelTagLinePauseMenu", &C::levelTagLinePauseMenu)
        .field("missionObjectiveScreenText", &C::missionObjectiveScreenText)
        .field("levelName", &C::levelName)
        .field("ScopeCanvas", &C::ScopeCanvas)
        .field("fpsControl", &C::fpsControl)
        .field("drivingUI", &C::drivingUI)
        .field("startButton", &C::startButton)
        .field("pauseButton", &C::pauseButton)
        .field("resumeButton", &C::resumeButton)
        .field("restartButton", &C::restartButton)
        .field("quitButton", &C::quitButton)
        .field("yesButton", &C::yesButton)
        .field("noButton", &C::noButton)
        .field("addEnergyButton", &C::addEnergyButton)
        .field("rateAppButton", &C::rateAppButton)
        .field("closeRateUsButton", &C::closeRateUsButton)
        .method("botBarStartButtonPressed", &C::botBarStartButtonPressed)
        .method("pauseButtonPressed", &C::pauseButtonPressed)
        .method("restartButtonPressed", &C::restartButtonPressed)
        .method("quitButtonPressed", &C::quitButtonPressed)
        .method("yesButtonPressed", &C::yesButtonPressed)
        .method("noButtonPressed", &C::noButtonPressed)
        .method("topBarAddEnergyPressed", &C::topBarAddEnergyPressed)
        .method("RateAppButton", &C::RateAppButton)
        .method("ShowMissionSuccessPopup", &C::ShowMissionSuccessPopup)
        .method("ShowMissionFailPopup", &C::ShowMissionFailPopup)
        .method("ShowSharePopup", &C::ShowSharePopup)
        .method("ShowRateUsPopup", &C::ShowRateUsPopup);

    using E = missionEndPop;
    // IsTutorialLevel is static, so there is no pointer to member to bind. The lambda takes an
    // instance to fit the form of the other methods and ignores it.
    registry.type<E>("missionEndPop")
        .field("scores", &E::scores)
        .field("totalScore", &E::totalScore)
        .field("goldGiven", &E::goldGiven)
        .field("missionEndLine", &E::missionEndLine)
        .field("nextButton", &E::nextButton)
        .field("restartButton", &E::restartButton)
        .field("pop", &E::pop)
        .field("doubleRewardTriedOnce", &E::doubleRewardTriedOnce)
        .field("xpGiven", &E::xpGiven)
        .method("InitTheseValues", &E::InitTheseValues)
        .method("nextButtonPressed", &E::nextButtonPressed)
        .method("restartButtonPressed", &E::restartButtonPressed)
        .method("GivePointsAndMoveToNextScene", &E::GivePointsAndMoveToNextScene)
        .method("MissionPoints", &E::MissionPoints)
        .method("IsTutorialLevel", [](E&) { return missionEndPop::IsTutorialLevel(); })
        .method("payableTotal", &E::payableTotal);

    // Adds no field or method of its own: what can be reached under this name has to come from
    // EnergyConsumedUI, which none of the helpers here registers.
    registry.type<EnergyConsumedUIInGame>("EnergyConsumedUIInGame").base<EnergyConsumedUI>();

    using P = PowerupUILerper;
    registry.type<P>("PowerupUILerper")
        .field("myTweeningImage", &P::myTweeningImage)
        .field("colorToTweenTo", &P::colorToTweenTo)
        .field("button", &P::button)
        .field("pulseSeconds", &P::pulseSeconds)
        .method("doTweenForSeconds", &P::doTweenForSeconds);
}

// The four show operations for the yellow, red, head-shot and reload messages return a routine, so
// binding them directly would only hand that routine back to the caller. The lambdas start it as
// well. showBloodEffect and the two queries are plain calls and are bound as they are.
void registerMessages(ComponentRegistry& registry) {
    using H = UIIngameMessagesHandler;
    registry.type<H>("UIIngameMessagesHandler")
        .field("yellowMessage", &H::yellowMessage)
        .field("yellowMessageHeading", &H::yellowMessageHeading)
        .field("yellowMessageContent", &H::yellowMessageContent)
        .field("redMessage", &H::redMessage)
        .field("redMessageHeading", &H::redMessageHeading)
        .field("redMessageContent", &H::redMessageContent)
        .field("headShotMessage", &H::headShotMessage)
        .field("reloadMessage", &H::reloadMessage)
        .field("bloodFx", &H::bloodFx)
        .field("moveSpeed", &H::moveSpeed)
        .method("showYellowMessageForTime",
                [](H& h, std::string heading, std::string content, float time) {
                    // The strings arrive by value, so the lambda owns them and can move them on.
                    h.startRoutine(h.showYellowMessageForTime(std::move(heading), std::move(content), time));
                })
        .method("showRedMessageForTime",
                [](H& h, std::string heading, std::string content, float time) {
                    // Started on the handler itself here. ShootingCombatLink starts the same
                    // routine on the component that asks for the warning, so the host differs
                    // between the two paths.
                    h.startRoutine(h.showRedMessageForTime(std::move(heading), std::move(content), time));
                })
        .method("showHeadShotMessage", [](H& h) { h.startRoutine(h.showHeadShotMessage()); })
        .method("showReloadMessage", [](H& h) { h.startRoutine(h.showReloadMessage()); })
        .method("showBloodEffect", &H::showBloodEffect)
        .method("isYellowShowing", &H::isYellowShowing)
        .method("isRedShowing", &H::isRedShowing);

    using O = OnScreenMessagesHandler;
    // Not exposed as a singleton below; the service hub gets this one through the function passed
    // to it at the end of registerScreensComponents.
    registry.type<O>("OnScreenMessagesHandler")
        .field("bottomPopupMessage", &O::bottomPopupMessage)
        .field("sideShortMessage", &O::sideShortMessage)
        .method("ShowObjective", &O::ShowObjective);
}

// Makes a setter for one flag inside m_tutorialStatus. A C++ pointer to member cannot reach
// through one member into another, so these flags cannot be bound like the tutorial's direct
// members. The flag is a template argument, which lets the lambda work without capturing anything.
template <bool MissionTutStatus::*Flag>
auto statusSetter() {
    // The dot binds tighter than .*, so this picks m_tutorialStatus first and the flag within it
    // second. With Flag set to zoomButtonPressed, a value of true changes that flag and leaves the
    // others alone.
    return [](MissionTut_01& t, bool value) { t.m_tutorialStatus.*Flag = value; };
}
// The reading half of the pair. Setter and getter of a field must be given the same flag, or a
// write would land in one flag and the next read would come from another; the compiler cannot
// notice, as all of them are bool.
template <bool MissionTutStatus::*Flag>
auto statusGetter() {
    return [](const MissionTut_01& t) { return t.m_tutorialStatus.*Flag; };
}

// Registers the mission tutorial first, then the step enumerations, and after them the step asset
// and the tutorial that lists such assets.
void registerTutorials(ComponentRegistry& registry) {
    using T = MissionTut_01;
    // Four of these names look like direct fields but live in m_tutorialStatus. Mind the capitals:
    // zoomButtonPressed is the stored flag, while ZoomButtonPressed is the operation that runs
    // code.
    registry.type<T>("MissionTut_01")
        .field("initialized", &T::initialized)
        .field("TutorialCollider", &T::TutorialCollider)
        .field("mainCam", &T::mainCam)
        .field("gunCam", &T::gunCam)
        .field("isLookingEnemy", statusSetter<&MissionTutStatus::isLookingEnemy>(),
               statusGetter<&MissionTutStatus::isLookingEnemy>())
        .field("draggedZoomSlider", statusSetter<&MissionTutStatus::draggedZoomSlider>(),
               statusGetter<&MissionTutStatus::draggedZoomSlider>())
        .field("zoomButtonPressed", statusSetter<&MissionTutStatus::zoomButtonPressed>(),
               statusGetter<&MissionTutStatus::zoomButtonPressed>())
        .field("buttonShootAndHit", statusSetter<&MissionTutStatus::buttonShootAndHit>(),
               statusGetter<&MissionTutStatus::buttonShootAndHit>())
        .field("AimCanvasG", &T::AimCanvasG)
        .field("ShootCanvasG", &T::ShootCanvasG)
        .field("m1", &T::m1)
        .field("m2", &T::m2)
        .field("m3", &T::m3)
        .field("m4", &T::m4)
        .field("m5", &T::m5)
        .field("pauseButton", &T::pauseButton)
        .method("ZoomButtonPressed", &T::ZoomButtonPressed)
        .method("ZoomSliderDragged", &T::ZoomSliderDragged)
        .method("ButtonShootPressed", &T::ButtonShootPressed)
        .method("AimDragged", &T::AimDragged)
        .method("InitiateTutorial", &T::InitiateTutorial)
        .method("CheckStatusTutorial", &T::CheckStatusTutorial);

    // C++ offers no names for enumerators at run time, so they are listed by hand here and for
    // TutorialShowType. A new enumerator has no text name until it is added to its list.
    registry.enumeration<TutorialStepType>(
        "TutorialStepType",
        {{"TimeBased", TutorialStepType::TimeBased}, {"EventBased", TutorialStepType::EventBased}});
    registry.enumeration<TutorialShowType>("TutorialShowType",
                                           {{"ShowHasToBeCalled", TutorialShowType::ShowHasToBeCalled},
                                            {"AlreadyShowing", TutorialShowType::AlreadyShowing}});
    using A = TutorialAsset;
    // StartTutorialStep takes an argument that the driver does not supply, so the lambda passes an
    // empty one and the operation can be called by name alone.
    registry.type<A>("TutorialAsset")
        .field("tutorialMessage", &A::tutorialMessage)
        .field("rectToMask", &A::rectToMask)
        .field("textRect", &A::textRect)
        .field("stepType", &A::stepType)
        .field("showType", &A::showType)
        .field("m_stepTime", &A::m_stepTime)
        .method("TutorialMessage", &A::TutorialMessage)
        .method("StartTutorialStep", [](A& a) { a.StartTutorialStep({}); })
        .method("ExecuteEvent", &A::ExecuteEvent)
        .method("Show", &A::Show)
        .method("Hide", &A::Hide)
        .method("TotalWordsInText", &A::TotalWordsInText);
    registry.type<Tutorial>("Tutorial")
        .field("tutorialAssets", &Tutorial::tutorialAssets)
        .field("TutorialFinishKey", &Tutorial::TutorialFinishKey)
        .method("IsTutorialDone", &Tutorial::IsTutorialDone)
        .method("GetValidTutorialStep", &Tutorial::GetValidTutorialStep)
        .method("SetTutorialStepFinished", &Tutorial::SetTutorialStepFinished);
}

}  // namespace

void registerScreensComponents(ComponentRegistry& registry) {
    // Comes before the check below, so it runs on repeated calls too and has to cope with a
    // registry it has already filled.
    registerMenusComponents(registry);
    // OtherUiController is the first type registerScreens adds, and it stands for the whole set.
    // If it is moved to another module, pick a new marker, or the helpers below may be skipped or
    // run twice.
    if (registry.find("OtherUiController") != nullptr) {
        return;
    }
    registerScreens(registry);
    registerMessages(registry);
    registerTutorials(registry);
    // The exposures and the hub's function do not take the registry. A second, fresh registry
    // passes the check above and makes these calls again.
    engine::automation::Singletons::expose<UIIngameMessagesHandler>("UIIngameMessagesHandler");
    engine::automation::Singletons::expose<MissionTut_01>("MissionTut_01");
    // Hands over a function, not a component: the handler is looked up or created on the hub
    // object when that function is called. The return type is spelled out so that the result
    // converts to the base Component pointer.
    QuorvanePackage::GameFactory::provideOnScreenMessagesHandler(
        [](engine::GameObject& hub) -> engine::Component* {
            return OnScreenMessagesHandler::findOrCreate(hub);
        });
}

}  // namespace game
