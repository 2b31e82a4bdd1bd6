#include "game/menus/register_main_menu_components.h"

#include <string>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "engine/ui/menu_screen.h"
#include "game/data/level_model.h"
#include "game/menus/equipment_status_ui.h"
#include "game/menus/loading_screen_ui_handler.h"
#include "game/menus/main_menu_canvas_tutorial_ui.h"
#include "game/menus/main_menu_ui_navigator.h"
#include "game/menus/menu_camera_fix.h"
#include "game/menus/menu_camera_panorama.h"
#include "game/menus/menu_tutorial.h"
#include "game/menus/mission_buttons.h"
#include "game/menus/register_menus_components.h"
#include "game/menus/mission_info_panel.h"
#include "game/menus/mission_menu_region_ui.h"
#include "game/menus/mission_recommendations_ui.h"
#include "game/menus/mission_requirements_pop.h"
#include "game/menus/missions_menu_ui.h"
#include "game/menus/navigator_button.h"
#include "game/menus/new_level_window.h"
#include "game/menus/options_menu_ui.h"
#include "game/menus/requirements_cell.h"
#include "game/menus/side_mission_cell_ui.h"
#include "game/menus/side_mission_info_panel.h"
#include "game/menus/side_mission_ui.h"
#include "game/menus/side_missions_list_ui.h"
#include "game/menus/top_bar_ui_manager.h"
#include "game/menus/treasure_task_counter.h"
#include "game/menus/tutorial_main_menu.h"
#include "game/menus/ui_animator_master.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

using engine::content::ComponentRegistry;
using engine::ui::MenuScreen;

void registerNavigator(ComponentRegistry& registry) {
    using N = MainMenuUINavigator;
    registry.type<N>("MainMenuUINavigator")
        .field("mainMenu", &N::mainMenu)
        .field("statusMenu", &N::statusMenu)
        .field("statusUpgrades", &N::statusUpgrades)
        .field("arsenalMenu", &N::arsenalMenu)
        .field("missionsMenu", &N::missionsMenu)
        .field("sideMissionsMenu", &N::sideMissionsMenu)
        .field("vehiclesMenu", &N::vehiclesMenu)
        .field("vehiclesMenuGarage", &N::vehiclesMenuGarage)
        .field("vehiclesMenuRepair", &N::vehiclesMenuRepair)
        .field("missionLoadingScreen", &N::missionLoadingScreen)
        .field("confirmWindow", &N::confirmWindow)
        .field("yesButton", &N::yesButton)
        .field("noButton", &N::noButton)
        .field("confirmWindowText", &N::confirmWindowText)
        .field("topBar", &N::topBar)
        .field("rain", &N::rain)
        .field("cameraBloom", &N::cameraBloom)
        .field("optionsPop", &N::optionsPop)
        .field("missionReqPop", &N::missionReqPop)
        .field("energyPop", &N::energyPop)
        .field("lvlupPop", &N::lvlupPop)
        .field("infoPop", &N::infoPop)
        .field("dailyRewardPop", &N::dailyRewardPop)
        .field("pPreviousActiveWindow", &N::pPreviousActiveWindow)
        .field("previousActiveWindow", &N::previousActiveWindow)
        .field("currentActiveWindow", &N::currentActiveWindow)
        .field("statusLight", &N::statusLight)
        .field("statusWeapons", &N::statusWeapons)
        .field("statusBackground", &N::statusBackground)
        .field("statusVehicles", &N::statusVehicles)
        .field("topbarGC", &N::topbarGC)
        .field("topBarDivider1", &N::topBarDivider1)
        .field("topbarDivider2", &N::topbarDivider2)
        .field("clickedBack", &N::clickedBack)
        .field("mainCamObj", &N::mainCamObj)
        .field("mainCamPanoramic", &N::mainCamPanoramic)
        .field("defaultFov", &N::defaultFov)
        .field("globalYRotWeapon", &N::globalYRotWeapon)
        .field("globalYrotVehicle", &N::globalYrotVehicle)
        .field("statusActive", &N::statusActive)
        .field("arsenalActive", &N::arsenalActive)
        .field("garageActive", &N::garageActive)
        .field("vehicleMenuActive", &N::vehicleMenuActive)
        .field("currentIndex", &N::currentIndex)
        .field("sceneToLoad", &N::sceneToLoad)
        .field("activeWArsenal", &N::activeWArsenal)
        .field("activeWStatus", &N::activeWStatus)
        .field("activeVGarage", &N::activeVGarage)
        .field("activeVehicle", &N::activeVehicle)
        .method("currentWindowName", &N::currentWindowName)
        .method("topPopupName", &N::topPopupName)
        .method("hasWindow", [](N& n, std::string name) { return n.hasWindow(name); })
        .method("runOperation", [](N& n, std::string name) { return n.runOperation(name); })
        .method("backKeyPressed", &N::backKeyPressed)
        .method("topBarBackButtonPressed", &N::topBarBackButtonPressed)
        .method("startButtonPressed", &N::startButtonPressed)
        .method("startButtonPressedFromRecPop", &N::startButtonPressedFromRecPop)
        .method("checkAndShowOrSetLevelUp", &N::checkAndShowOrSetLevelUp)
        .method("IsInGame", [](N&) { return MainMenuUINavigator::IsInGame(); });
    registry.type<EquipmentStatusUI>("EquipmentStatusUI")
        .field("rifleName", &EquipmentStatusUI::rifleName)
        .field("rifleStats", &EquipmentStatusUI::rifleStats)
        .field("carName", &EquipmentStatusUI::carName)
        .method("refresh", &EquipmentStatusUI::refresh);
    registry.type<NavigatorButton>("NavigatorButton").field("operation", &NavigatorButton::operation);
    using T = TopBarUiManager;
    registry.type<T>("TopBarUiManager")
        .field("energyBars", &T::energyBars)
        .field("levelProgressBar", &T::levelProgressBar)
        .field("levelNumber", &T::levelNumber)
        .field("goldLabel", &T::goldLabel)
        .field("moneyLabel", &T::moneyLabel)
        .field("energyCount", &T::energyCount)
        .field("energyTimer", &T::energyTimer)
        .method("RateButtonPressed", &T::RateButtonPressed);
    registry.enumeration<TransitionType>("TransitionType", {{"pop", TransitionType::pop},
                                                            {"slideLeftIn", TransitionType::slideLeftIn},
                                                            {"slideRightIn", TransitionType::slideRightIn},
                                                            {"slideUpIn", TransitionType::slideUpIn},
                                                            {"slideDownIn", TransitionType::slideDownIn},
                                                            {"fadeIn", TransitionType::fadeIn}});
    using U = UIAnimatorMaster;
    registry.type<U>("UIAnimatorMaster")
        .field("myTransitionType", &U::myTransitionType)
        .field("timeDuration", &U::timeDuration)
        .field("scaleFactor", &U::scaleFactor)
        .method("enable", &U::enable)
        .method("disable", &U::disable);
    using L = LoadingScreenUIHandler;
    registry.type<L>("LoadingScreenUIHandler")
        .field("recLines", &L::recLines)
        .field("recText", &L::recText)
        .field("dayImage", &L::dayImage)
        .field("nightImage", &L::nightImage)
        .field("loadingScreenName", &L::loadingScreenName)
        .field("delayTimeForCarLoading", &L::delayTimeForCarLoading)
        .method("currentTip", &L::currentTip);
    registry.type<MenuCameraFix>("MenuCameraFix")
        .field("cameraGO", &MenuCameraFix::cameraGO)
        .field("startingPos", &MenuCameraFix::startingPos);
    registry.type<MenuCameraPanorama>("MenuCameraPanorama")
        .field("swingDegrees", &MenuCameraPanorama::swingDegrees)
        .field("periodSeconds", &MenuCameraPanorama::periodSeconds);
    registry.type<TreasureTaskCounter>("TreasureTaskCounter")
        .method("countedTasks", &TreasureTaskCounter::countedTasks);
}

void registerMissions(ComponentRegistry& registry) {
    registry.type<MissionRecommendationsUI>("MissionRecommendationsUI")
        .field("requirementsCells", &MissionRecommendationsUI::requirementsCells)
        .method("areRequirementsMet", &MissionRecommendationsUI::areRequirementsMet);
    using P = MissionRequirementsPop;
    registry.type<P>("MissionRequirementsPop")
        .base<MenuScreen>()
        .field("requirementsCells", &P::requirementsCells)
        .field("arsenalButton", &P::arsenalButton)
        .field("startButton", &P::startButton)
        .field("cancelButton", &P::cancelButton)
        .method("arsenalButtonPressed", &P::arsenalButtonPressed)
        .method("startButtonPressed", &P::startButtonPressed)
        .method("cancelButtonPressed", &P::cancelButtonPressed);
    registry.enumeration<LevelLockState>("LevelLockState", {{"Locked", LevelLockState::Locked},
                                                            {"Unlocked", LevelLockState::Unlocked},
                                                            {"Cleared", LevelLockState::Cleared}});
    registry.enumeration<MissionButtonType>("MissionButtonType",
                                            {{"SupportDriving", MissionButtonType::SupportDriving},
                                             {"SupportSniper", MissionButtonType::SupportSniper},
                                             {"Standard", MissionButtonType::Standard},
                                             {"Mayors", MissionButtonType::Mayors},
                                             {"Boss", MissionButtonType::Boss}});
    using B = MissionButtons;
    registry.type<B>("MissionButtons")
        .field("m_buttonType", &B::m_buttonType)
        .field("m_btn", &B::m_btn)
        .field("bottomCircle", &B::bottomCircle)
        .field("levelNum", &B::levelNum)
        .field("bottomTextLine", &B::bottomTextLine)
        .field("sideMainTextLine", &B::sideMainTextLine)
        .field("sideLowerTextLine", &B::sideLowerTextLine)
        .field("lockState", &B::lockState)
        .field("arrowSign", &B::arrowSign)
        .field("tutorialTarget", &B::tutorialTarget)
        .method("ButtonPressed", &B::ButtonPressed)
        .method("levelKey",
                [](B& b) { return b.levelMeta() ? b.levelMeta()->LevelInfo().completeKey : std::string(); });
    using G = MissionMenuRegionUi;
    registry.type<G>("MissionMenuRegionUi")
        .field("regionNumber", &G::regionNumber)
        .field("clearedButtonTemplate", &G::clearedButtonTemplate)
        .field("currentButtonTemplate", &G::currentButtonTemplate)
        .field("lockedButtonTemplate", &G::lockedButtonTemplate)
        .field("missionsButtonScrollView", &G::missionsButtonScrollView)
        .field("uiLineRenderer", &G::uiLineRenderer)
        .field("m_allMissionButtons", &G::m_allMissionButtons)
        .method("AutoScrollToCell", &G::AutoScrollToCell)
        .method("buttonCount", [](G& g) { return static_cast<int>(g.m_allMissionButtons.size()); });
    using I = MissionInfoPanel;
    registry.type<I>("MissionInfoPanel")
        .field("missionText", &I::missionText)
        .field("xpRewardText", &I::xpRewardText)
        .field("moneyRewardText", &I::moneyRewardText)
        .field("goldRewardText", &I::goldRewardText)
        .field("energyRequirement", &I::energyRequirement)
        .field("levelName", &I::levelName)
        .field("startButton", &I::startButton)
        .field("specialTutorialMenu", &I::specialTutorialMenu)
        .field("rewardsPanel", &I::rewardsPanel)
        .field("recommenationsPanel", &I::recommenationsPanel)
        .field("missionRecommendationsUi", &I::missionRecommendationsUi)
        .field("moneyRewardGroup", &I::moneyRewardGroup)
        .field("xpRewardGroup", &I::xpRewardGroup)
        .field("goldRewardGroup", &I::goldRewardGroup);
    using M = MissionsMenuUI;
    registry.type<M>("MissionsMenuUI")
        .base<MenuScreen>()
        .field("regionsUi", &M::regionsUi)
        .field("missionInfoPanel", &M::missionInfoPanel)
        .field("sideMissionUi", &M::sideMissionUi)
        .field("sideMissionsButton", &M::sideMissionsButton)
        .field("previousRegionButton", &M::previousRegionButton)
        .field("nextRegionButton", &M::nextRegionButton)
        .field("regionTitle", &M::regionTitle)
        .field("regionNames", &M::regionNames)
        .method("Refresh", &M::Refresh)
        .method("MainMissionsStartButtonPressed", &M::MainMissionsStartButtonPressed)
        .method("SideMissionsButtonPressed", &M::SideMissionsButtonPressed)
        .method("SideMissionsClosePressed", &M::SideMissionsClosePressed)
        .method("IsPreviousLevelCleared", &M::IsPreviousLevelCleared)
        .method("showRegion", &M::showRegion)
        .method("m_regionNumber", [](M&) { return MissionsMenuUI::m_regionNumber; })
        .method("selectedMetaForUi", [](M& m) {
            return m.selectedMetaForUi ? m.selectedMetaForUi->LevelInfo().completeKey : std::string();
        });
    registry.type<NewLevelWindow>("NewLevelWindow")
        .base<MenuScreen>()
        .field("okButton", &NewLevelWindow::okButton)
        .field("levelText", &NewLevelWindow::levelText)
        .method("okButtonPressed", &NewLevelWindow::okButtonPressed);
}

void registerSideMissions(ComponentRegistry& registry) {
    using C = SideMissionCellUi;
    registry.type<C>("SideMissionCellUi")
        .field("toggleButton", &C::toggleButton)
        .field("titleText", &C::titleText)
        .field("stateImage", &C::stateImage)
        .field("bgImage", &C::bgImage);
    using P = SideMissionInfoPanel;
    registry.type<P>("SideMissionInfoPanel")
        .field("titleText", &P::titleText)
        .field("descriptionText", &P::descriptionText)
        .field("energyRequirement", &P::energyRequirement)
        .field("recommendationsUi", &P::recommendationsUi)
        .field("moneyCell", &P::moneyCell)
        .field("goldCell", &P::goldCell)
        .field("xpCell", &P::xpCell)
        .field("moneyReward", &P::moneyReward)
        .field("goldReward", &P::goldReward)
        .field("xpReward", &P::xpReward)
        .field("canvasGroup", &P::canvasGroup);
    using L = SideMissionsListUi;
    registry.type<L>("SideMissionsListUi")
        .field("cellTemplate", &L::cellTemplate)
        .field("scrollRect", &L::scrollRect)
        .field("toggleGroup", &L::toggleGroup)
        .field("sideMissionInfoPanel", &L::sideMissionInfoPanel)
        .field("firstSideMission", &L::firstSideMission)
        .method("selectedMeta",
                [](L& l) { return l.selectedMeta ? l.selectedMeta->LevelInfo().completeKey : std::string(); })
        .method("cellCount", [](L& l) { return static_cast<int>(l.cells().size()); });
    using S = SideMissionUI;
    registry.type<S>("SideMissionUI")
        .field("sideMissionInfoPanel", &S::sideMissionInfoPanel)
        .field("sideMissionsListUi", &S::sideMissionsListUi)
        .field("startButton", &S::startButton)
        .field("closeButton", &S::closeButton)
        .method("StartButtonPressed", &S::StartButtonPressed);
}

void registerOptionsAndTutorial(ComponentRegistry& registry) {
    registry.type<OptionsMenuCell>("OptionsMenuCell")
        .field("yesButton", &OptionsMenuCell::yesButton)
        .field("noButton", &OptionsMenuCell::noButton);
    using O = OptionsMenuUI;
    registry.type<O>("OptionsMenuUI")
        .base<MenuScreen>()
        .field("selectedColor", &O::selectedColor)
        .field("deselctedColor", &O::deselctedColor)
        .field("colorMutl", &O::colorMutl)
        .field("allCells", &O::allCells)
        .field("closeButton", &O::closeButton)
        .method("musicButtonPressed", &O::musicButtonPressed)
        .method("audioButtonPressed", &O::audioButtonPressed)
        .method("notifsButtonPressed", &O::notifsButtonPressed)
        .method("bloodButtonPressed", &O::bloodButtonPressed)
        .method("graphicsButtonPressed", &O::graphicsButtonPressed)
        .method("initialiseAllButtonStates", &O::initialiseAllButtonStates)
        .method("optionsButtonPressed", &O::optionsButtonPressed);
    registry.type<MenuTutorial>("MenuTutorial").base<Tutorial>();
    using C = MainMenuCanvasTutorialUI;
    registry.type<C>("MainMenuCanvasTutorialUI")
        .field("unmaskScript", &C::unmaskScript)
        .field("tutorialMessageText", &C::tutorialMessageText)
        .field("tutorialCanvasParent", &C::tutorialCanvasParent)
        .field("dummyRect", &C::dummyRect)
        .field("continueButton", &C::continueButton)
        .field("missionsTutorial", &C::missionsTutorial)
        .field("sideMissionsTutorial", &C::sideMissionsTutorial)
        .field("sideMissionsButtonTutorial", &C::sideMissionsButtonTutorial)
        .field("missionInfoPanelTutorial", &C::missionInfoPanelTutorial)
        .field("challengingMissionInfoPanelTutorial", &C::challengingMissionInfoPanelTutorial)
        .field("weaponPanelTutorial", &C::weaponPanelTutorial)
        .field("missionsScreenReqCompleteTutorial", &C::missionsScreenReqCompleteTutorial)
        .field("menuRegionUi", &C::menuRegionUi)
        .field("SideMissionsListUi", &C::SideMissionsListUi)
        .method("AreTutorialsDone", &C::AreTutorialsDone)
        .method("IsCompleteSideMission", &C::IsCompleteSideMission)
        .method("runningTutorial", &C::runningTutorial)
        .method("currentTutorialStep", &C::currentTutorialStep)
        .method("continuePressed", &C::continuePressed)
        .method("ShowWeaponPanelsTutorial", &C::ShowWeaponPanelsTutorial);
    using T = TutorialMainMenu;
    registry.type<T>("TutorialMainMenu")
        .field("tutorialCanvas", &T::tutorialCanvas)
        .field("letsPlayCanvas", &T::letsPlayCanvas)
        .field("m1", &T::m1)
        .field("g1", &T::g1)
        .field("g2", &T::g2)
        .field("g3", &T::g3)
        .field("g4", &T::g4)
        .method("tutMissionsDone", &T::tutMissionsDone)
        .method("LoadRequiredTutorialLevel", &T::LoadRequiredTutorialLevel)
        .method("StopMissionMessages", &T::StopMissionMessages);
}

void addMainMenu(ComponentRegistry& registry) {
    registerMenusComponents(registry);
    registerNavigator(registry);
    registerMissions(registry);
    registerSideMissions(registry);
    registerOptionsAndTutorial(registry);
    engine::automation::Singletons::expose<MainMenuUINavigator>("MainMenuUINavigator");
    engine::automation::Singletons::expose<TutorialMainMenu>("TutorialMainMenu");
    engine::automation::Singletons::expose<TreasureTaskCounter>("TreasureTaskCounter");
    engine::automation::Singletons::expose("MainMenuCanvasTutorialUI", [] {
        return static_cast<engine::Component*>(MainMenuCanvasTutorialUI::instance.get());
    });
}

}  // namespace

void registerMainMenuComponents(ComponentRegistry& registry) {
    registry.include(&addMainMenu);
}

}  // namespace game
