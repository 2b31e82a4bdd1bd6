/*
 * Binds the main menu's component types to string names, together with the fields, enumerators and
 * operations that can be reached through those names. Registration starts at
 * registerMainMenuComponents, which hands addMainMenu to the registry. That function pulls in the
 * shared popups and the shop screens, runs the four local groups, and then exposes the singletons.
 * Nothing is stored here: what is registered consists of member pointers and lambdas without
 * captures, which work on whichever object they are given.
 */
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
#include "game/menus/mission_info_panel.h"
#include "game/menus/mission_menu_region_ui.h"
#include "game/menus/mission_recommendations_ui.h"
#include "game/menus/mission_requirements_pop.h"
#include "game/menus/missions_menu_ui.h"
#include "game/menus/navigator_button.h"
#include "game/menus/new_level_window.h"
#include "game/menus/options_menu_ui.h"
#include "game/menus/register_arsenal_components.h"
#include "game/menus/register_menus_components.h"
#include "game/menus/requirements_cell.h"
#include "game/menus/side_mission_cell_ui.h"
#include "game/menus/side_mission_info_panel.h"
#include "game/menus/side_mission_ui.h"
#include "game/menus/side_missions_list_ui.h"
#include "game/menus/top_bar_ui_manager.h"
#include "game/menus/treasure_task_counter.h"
#include "game/menus/tutorial_main_menu.h"
#include "game/menus/ui_animator_master.h"
#include "game/menus/vehicle_showcase_ui_rotator.h"
#include "game/menus/weapons_how_case_ui_rotator.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

using engine::content::ComponentRegistry;
using engine::ui::MenuScreen;

// Covers the navigator and the parts around it: status panel, top bar, transitions, loading
// screen, cameras and task counter. ENGINE_MEMBERS receives only a type and identifiers, so each
// registered name is the identifier as spelled in the class. Renaming such a member therefore also
// changes the name that outside users must look up.
void registerNavigator(ComponentRegistry& registry) {
    using N = MainMenuUINavigator;
    // The lambdas for hasWindow and runOperation take the name as a std::string by value, so the
    // text stays alive for the whole call, and they pass the navigator's answer straight back.
    // IsInGame is called on the class rather than on the object, so the navigator given to it
    // plays no part in the result.
    registry.type<N>("MainMenuUINavigator")
        .fields(ENGINE_MEMBERS(
            N, mainMenu, statusMenu, statusUpgrades, arsenalMenu, missionsMenu, sideMissionsMenu,
            vehiclesMenu, vehiclesMenuGarage, vehiclesMenuRepair, missionLoadingScreen, confirmWindow,
            yesButton, noButton, confirmWindowText, topBar, rain, cameraBloom, optionsPop, missionReqPop,
            energyPop, lvlupPop, infoPop, dailyRewardPop, pPreviousActiveWindow, previousActiveWindow,
            currentActiveWindow, statusLight, statusWeapons, statusBackground, statusVehicles, topbarGC,
            topBarDivider1, topbarDivider2, clickedBack, mainCamObj, mainCamPanoramic, defaultFov,
            globalYRotWeapon, globalYrotVehicle, statusActive, arsenalActive, garageActive, vehicleMenuActive,
            currentIndex, sceneToLoad, activeWArsenal, activeWStatus, activeVGarage, activeVehicle, wpRotator,
            vhRotator))
        .methods(ENGINE_MEMBERS(N, currentWindowName, topPopupName))
        .method("hasWindow", [](N& n, std::string name) { return n.hasWindow(name); })
        .method("runOperation", [](N& n, std::string name) { return n.runOperation(name); })
        .methods(ENGINE_MEMBERS(N, backKeyPressed, topBarBackButtonPressed, startButtonPressed,
                                startButtonPressedFromRecPop, checkAndShowOrSetLevelUp))
        .method("IsInGame", [](N&) { return MainMenuUINavigator::IsInGame(); });
    registry.type<EquipmentStatusUI>("EquipmentStatusUI")
        .fields(ENGINE_MEMBERS(EquipmentStatusUI, rifleName, rifleStats, carName))
        .methods(ENGINE_MEMBERS(EquipmentStatusUI, refresh));
    // The single field is bound with its name spelled out, so here the string and the member
    // pointer have to be kept in step by hand.
    registry.type<NavigatorButton>("NavigatorButton").field("operation", &NavigatorButton::operation);
    using T = TopBarUiManager;
    registry.type<T>("TopBarUiManager")
        .fields(ENGINE_MEMBERS(T, energyBars, levelProgressBar, levelNumber, goldLabel, moneyLabel,
                               energyCount, energyTimer))
        .methods(ENGINE_MEMBERS(T, RateButtonPressed));
    // Each enumerator has to be listed to get a name. One added to TransitionType stays unknown by
    // name until it is added to this list as well.
    registry.enumeration<TransitionType>(
        "TransitionType",
        ENGINE_ENUMERATORS(TransitionType, pop, slideLeftIn, slideRightIn, slideUpIn, slideDownIn, fadeIn));
    using U = UIAnimatorMaster;
    registry.type<U>("UIAnimatorMaster")
        .fields(ENGINE_MEMBERS(U, myTransitionType, timeDuration, scaleFactor))
        .methods(ENGINE_MEMBERS(U, enable, disable));
    using L = LoadingScreenUIHandler;
    registry.type<L>("LoadingScreenUIHandler")
        .fields(ENGINE_MEMBERS(L, recLines, recText, dayImage, nightImage, loadingScreenName,
                               delayTimeForCarLoading))
        .methods(ENGINE_MEMBERS(L, currentTip));
    registry.type<MenuCameraFix>("MenuCameraFix")
        .fields(ENGINE_MEMBERS(MenuCameraFix, cameraGO, startingPos));
    registry.type<MenuCameraPanorama>("MenuCameraPanorama")
        .fields(ENGINE_MEMBERS(MenuCameraPanorama, swingDegrees, periodSeconds));
    // Has an operation but no fields, so countedTasks is what this registration offers.
    // addMainMenu also exposes the type as a singleton.
    registry.type<TreasureTaskCounter>("TreasureTaskCounter")
        .methods(ENGINE_MEMBERS(TreasureTaskCounter, countedTasks));
}

// Covers the missions screen from the single mission button up to the whole window. The
// RequirementsCell rows used for recommendations are not registered here: they come from
// registerMenusComponents, which addMainMenu calls earlier.
void registerMissions(ComponentRegistry& registry) {
    registry.type<MissionRecommendationsUI>("MissionRecommendationsUI")
        .fields(ENGINE_MEMBERS(MissionRecommendationsUI, requirementsCells))
        .methods(ENGINE_MEMBERS(MissionRecommendationsUI, areRequirementsMet));
    using P = MissionRequirementsPop;
    // Naming MenuScreen as the base records the parent type, so the list below needs only the
    // members specific to this popup.
    registry.type<P>("MissionRequirementsPop")
        .base<MenuScreen>()
        .fields(ENGINE_MEMBERS(P, requirementsCells, arsenalButton, startButton, cancelButton))
        .methods(ENGINE_MEMBERS(P, arsenalButtonPressed, startButtonPressed, cancelButtonPressed));
    registry.enumeration<LevelLockState>("LevelLockState",
                                         ENGINE_ENUMERATORS(LevelLockState, Locked, Unlocked, Cleared));
    registry.enumeration<MissionButtonType>(
        "MissionButtonType",
        ENGINE_ENUMERATORS(MissionButtonType, SupportDriving, SupportSniper, Standard, Mayors, Boss));
    using B = MissionButtons;
    // levelKey tests levelMeta() before reading it, because a button may have no level attached.
    // It then returns an empty string instead of dereferencing null. Otherwise the caller gets its
    // own copy of completeKey, which stays valid if the button goes away.
    registry.type<B>("MissionButtons")
        .fields(ENGINE_MEMBERS(B, m_buttonType, m_btn, bottomCircle, levelNum, bottomTextLine,
                               sideMainTextLine, sideLowerTextLine, lockState, arrowSign, tutorialTarget))
        .methods(ENGINE_MEMBERS(B, ButtonPressed))
        .method("levelKey",
                [](B& b) { return b.levelMeta() ? b.levelMeta()->LevelInfo().completeKey : std::string(); });
    using G = MissionMenuRegionUi;
    // buttonCount narrows the vector's unsigned size to int. It counts entries of
    // m_allMissionButtons, so a region holding 12 entries answers 12, whatever the lock state of
    // those buttons.
    registry.type<G>("MissionMenuRegionUi")
        .fields(ENGINE_MEMBERS(G, regionNumber, customMissions, clearedButtonTemplate, currentButtonTemplate,
                               lockedButtonTemplate, missionsButtonScrollView, uiLineRenderer,
                               m_allMissionButtons))
        .methods(ENGINE_MEMBERS(G, AutoScrollToCell))
        .method("buttonCount", [](G& g) { return static_cast<int>(g.m_allMissionButtons.size()); });
    using I = MissionInfoPanel;
    // Only fields are bound, so nothing on this panel can be called by name. The identifiers,
    // recommenationsPanel included, must be used exactly as they are spelled here.
    registry.type<I>("MissionInfoPanel")
        .fields(ENGINE_MEMBERS(I, missionText, xpRewardText, moneyRewardText, goldRewardText,
                               energyRequirement, levelName, startButton, specialTutorialMenu, rewardsPanel,
                               recommenationsPanel, missionRecommendationsUi, moneyRewardGroup, xpRewardGroup,
                               goldRewardGroup));
    using M = MissionsMenuUI;
    // m_regionNumber is a static member of the class, so it is offered as a method that ignores
    // the object: two MissionsMenuUI instances answer with the same number. The lambda returns a
    // copy, which makes the number readable but not writable through this name.
    registry.type<M>("MissionsMenuUI")
        .base<MenuScreen>()
        .fields(ENGINE_MEMBERS(M, regionsUi, customRegionUi, missionInfoPanel, sideMissionUi,
                               sideMissionsButton, previousRegionButton, nextRegionButton, regionTitle,
                               regionNames))
        .methods(ENGINE_MEMBERS(M, Refresh, MainMissionsStartButtonPressed, SideMissionsButtonPressed,
                                SideMissionsClosePressed, IsPreviousLevelCleared, showRegion,
                                showingCustomMissions))
        .method("m_regionNumber", [](M&) { return MissionsMenuUI::m_regionNumber; })
        .method("selectedMetaForUi", [](M& m) {
            // With no mission selected the pointer is null and the answer is an empty string. With
            // one selected, the answer is the level's completeKey rather than the pointer itself.
            return m.selectedMetaForUi ? m.selectedMetaForUi->LevelInfo().completeKey : std::string();
        });
    registry.type<NewLevelWindow>("NewLevelWindow")
        .base<MenuScreen>()
        .fields(ENGINE_MEMBERS(NewLevelWindow, okButton, levelText))
        .methods(ENGINE_MEMBERS(NewLevelWindow, okButtonPressed));
}

// Covers the side missions from the cell, through the details panel and the list, to the window
// that holds the last two. Only the list and the window have operations; the cell and the panel
// are bound as fields alone.
void registerSideMissions(ComponentRegistry& registry) {
    using C = SideMissionCellUi;
    registry.type<C>("SideMissionCellUi")
        .fields(ENGINE_MEMBERS(C, toggleButton, titleText, stateImage, bgImage));
    using P = SideMissionInfoPanel;
    registry.type<P>("SideMissionInfoPanel")
        .fields(ENGINE_MEMBERS(P, titleText, descriptionText, energyRequirement, recommendationsUi, moneyCell,
                               goldCell, xpCell, moneyReward, goldReward, xpReward, canvasGroup));
    using L = SideMissionsListUi;
    // selectedMeta is bound as a method that turns the pointer into the level's completeKey, or
    // into an empty string while nothing is selected. It is therefore a read-only view, unlike the
    // fields above it. cellCount goes through the cells() accessor and converts the size to int.
    registry.type<L>("SideMissionsListUi")
        .fields(
            ENGINE_MEMBERS(L, cellTemplate, scrollRect, toggleGroup, sideMissionInfoPanel, firstSideMission))
        .method("selectedMeta",
                [](L& l) { return l.selectedMeta ? l.selectedMeta->LevelInfo().completeKey : std::string(); })
        .method("cellCount", [](L& l) { return static_cast<int>(l.cells().size()); });
    using S = SideMissionUI;
    registry.type<S>("SideMissionUI")
        .fields(ENGINE_MEMBERS(S, sideMissionInfoPanel, sideMissionsListUi, startButton, closeButton))
        .methods(ENGINE_MEMBERS(S, StartButtonPressed));
}

// Covers the options window with its yes/no cells, and the two tutorial components with the
// tutorial type they work beside.
void registerOptionsAndTutorial(ComponentRegistry& registry) {
    registry.type<OptionsMenuCell>("OptionsMenuCell")
        .fields(ENGINE_MEMBERS(OptionsMenuCell, yesButton, noButton));
    using O = OptionsMenuUI;
    // The button operations take no switch position from this registration; they are bound as the
    // class declares them. initialiseAllButtonStates is bound too, so the cells can be refreshed
    // by name without pressing anything.
    registry.type<O>("OptionsMenuUI")
        .base<MenuScreen>()
        .fields(ENGINE_MEMBERS(O, selectedColor, deselctedColor, colorMutl, allCells, closeButton))
        .methods(ENGINE_MEMBERS(O, musicButtonPressed, audioButtonPressed, notifsButtonPressed,
                                bloodButtonPressed, graphicsButtonPressed, initialiseAllButtonStates,
                                optionsButtonPressed));
    // Adds the type name and its link to Tutorial, and no fields or operations of its own.
    registry.type<MenuTutorial>("MenuTutorial").base<Tutorial>();
    using C = MainMenuCanvasTutorialUI;
    // The last field, SideMissionsListUi, has the same name as a type registered in
    // registerSideMissions. Inside this list it means the data member of MainMenuCanvasTutorialUI,
    // so the two registrations do not collide: one is a type name, the other a field name within
    // this type.
    registry.type<C>("MainMenuCanvasTutorialUI")
        .fields(ENGINE_MEMBERS(C, unmaskScript, tutorialMessageText, tutorialCanvasParent, dummyRect,
                               continueButton, missionsTutorial, sideMissionsTutorial,
                               sideMissionsButtonTutorial, missionInfoPanelTutorial,
                               challengingMissionInfoPanelTutorial, weaponPanelTutorial,
                               missionsScreenReqCompleteTutorial, menuRegionUi, SideMissionsListUi))
        .methods(ENGINE_MEMBERS(C, AreTutorialsDone, IsCompleteSideMission, runningTutorial,
                                currentTutorialStep, continuePressed, ShowWeaponPanelsTutorial));
    using T = TutorialMainMenu;
    registry.type<T>("TutorialMainMenu")
        .fields(ENGINE_MEMBERS(T, tutorialCanvas, letsPlayCanvas, m1, g1, g2, g3, g4))
        .methods(ENGINE_MEMBERS(T, tutMissionsDone, LoadRequiredTutorialLevel, StopMissionMessages));
}

// Runs the whole menu registration in one fixed order: shared widgets, shop screens, the local
// groups, then the singletons, whose types have all been registered by that point.
void addMainMenu(ComponentRegistry& registry) {
    // Other registrations may already have pulled in these two groups. Both accept repeated calls,
    // so they can be requested here without checking first.
    registerMenusComponents(registry);
    registerArsenalComponents(registry);
    registerNavigator(registry);
    registerMissions(registry);
    registerSideMissions(registry);
    registerOptionsAndTutorial(registry);
    engine::automation::Singletons::expose<MainMenuUINavigator>("MainMenuUINavigator");
    engine::automation::Singletons::expose<TutorialMainMenu>("TutorialMainMenu");
    engine::automation::Singletons::expose<TreasureTaskCounter>("TreasureTaskCounter");
    // This singleton is given with its own getter instead of by type alone. The lambda reads
    // MainMenuCanvasTutorialUI::instance each time it is called, not once at registration, so it
    // follows a replaced instance. The cast to the component base leaves a null pointer null.
    engine::automation::Singletons::expose("MainMenuCanvasTutorialUI", [] {
        return static_cast<engine::Component*>(MainMenuCanvasTutorialUI::instance.get());
    });
}

}  // namespace

// Passes the address of addMainMenu rather than calling it, which leaves running it to the
// registry. registerMenusComponents uses the same route to run once per registry, so new
// registrations belong in addMainMenu, not beside this call.
void registerMainMenuComponents(ComponentRegistry& registry) {
    registry.include(&addMainMenu);
}

}  // namespace game
