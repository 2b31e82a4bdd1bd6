/*
 * Decides what the main menu shows until the tutorial mission is finished, judging by one stored
 * key. The popups that awake collects are what update checks each frame to decide whether the
 * marker may show. The remaining methods are called from outside: one starts the tutorial mission,
 * the others switch message objects and store that the messages were seen.
 */
#include "game/menus/tutorial_main_menu.h"

#include "engine/io/preferences.h"
#include "game/menus/main_menu_ui_navigator.h"
#include "game/menus/menu_objects.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

constexpr const char* kBriefingWatchedKey = "BriefingWatched";
constexpr const char* kMissionsMenuTutKey = "MissionsMenuTut";

}  // namespace

void TutorialMainMenu::awake() {
    if (MainMenuUINavigator* navigator = MainMenuUINavigator::Instance()) {
        // References that are already set are kept; the navigator's objects only fill the gaps.
        if (!g1) {
            g1 = navigator->optionsPop;
        }
        if (!g2) {
            g2 = navigator->energyPop;
        }
        if (!g3) {
            g3 = navigator->lvlupPop;
        }
        if (!g4) {
            g4 = navigator->missionLoadingScreen;
        }
    }
}

void TutorialMainMenu::start() {
    const bool done = tutMissionsDone();
    menu_objects::setShown(letsPlayCanvas, !done);
    // Once the mission is done, tutorialCanvas keeps the state it already has.
    if (!done) {
        menu_objects::setShown(tutorialCanvas, false);
    }
    menu_objects::setShown(m1, false);
}

void TutorialMainMenu::update() {
    if (tutMissionsDone()) {
        return;
    }
    using menu_objects::isShown;
    const MainMenuUINavigator* navigator = MainMenuUINavigator::Instance();
    // Without a navigator there is no window name to compare, so the menu counts as being on its
    // title window.
    const bool onTitle =
        navigator == nullptr || navigator->currentWindowName() == MainMenuUINavigator::kMainMenu;
    menu_objects::setShown(m1, onTitle && !isShown(g1) && !isShown(g2) && !isShown(g3) && !isShown(g4));
}

bool TutorialMainMenu::tutMissionsDone() const {
    // Only the key's presence matters; its stored value is not read.
    return engine::io::Preferences::shared().hasKey(kTutorialCompletedKey);
}

void TutorialMainMenu::LoadRequiredTutorialLevel() {
    if (MainMenuUINavigator* navigator = MainMenuUINavigator::Instance()) {
        menu_objects::setShown(navigator->topBar, false);
        navigator->updateWindows(navigator->missionLoadingScreen.get());
    }
    GlobalGameController* controller = GlobalGameController::Instance();
    controller->SetThisLevel(std::string_view(kTutorialMission));
    controller->LoadCurrentlySelectedLevel();
}

// Null is accepted: nothing is hidden then, but the briefing is still stored as watched.
void TutorialMainMenu::DeletePreviousMessage(engine::GameObject* goToDeactivate) {
    if (goToDeactivate != nullptr) {
        goToDeactivate->setActive(false);
    }
    engine::io::Preferences::shared().setInt(kBriefingWatchedKey, 1);
}

void TutorialMainMenu::NextMessage(engine::GameObject* goToActivate) {
    if (goToActivate != nullptr) {
        goToActivate->setActive(true);
    }
    engine::io::Preferences::shared().setInt(kMissionsMenuTutKey, 1);
}

void TutorialMainMenu::StopMissionMessages() {
    engine::io::Preferences::shared().setInt(kMissionsMenuTutKey, 1);
}

}  // namespace game
