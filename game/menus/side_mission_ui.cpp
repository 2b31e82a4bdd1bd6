/*
 * Connects the side-missions view to the rest of the menu. awake hooks up the two buttons, Init
 * rebuilds the list, and onEnable lets the menu tutorial show its step. Starting takes the list's
 * chosen mission, makes it the current level and then hands over to the navigator.
 */
#include "game/menus/side_mission_ui.h"

#include "game/menus/main_menu_canvas_tutorial_ui.h"
#include "game/menus/main_menu_ui_navigator.h"
#include "game/menus/missions_menu_ui.h"
#include "game/progression/global_game_controller.h"

namespace game {

void SideMissionUI::awake() {
    const engine::Ref<SideMissionUI> self(this);
    if (engine::ui::Button* start = startButton.get()) {
        start->onClick.add([self] {
            if (self) {
                self->StartButtonPressed();
            }
        });
    }
    if (engine::ui::Button* close = closeButton.get()) {
        // Captures nothing: the navigator and its missions menu are looked up at the press, and a
        // missing one makes the press do nothing.
        close->onClick.add([] {
            if (MainMenuUINavigator* navigator = MainMenuUINavigator::Instance()) {
                if (auto* missions = navigator->missionsMenu
                                         ? navigator->missionsMenu->getComponent<MissionsMenuUI>()
                                         : nullptr) {
                    missions->SideMissionsClosePressed();
                }
            }
        });
    }
}

void SideMissionUI::Init() {
    if (SideMissionsListUi* list = sideMissionsListUi.get()) {
        list->Init();
    }
}

void SideMissionUI::onEnable() {
    if (MainMenuCanvasTutorialUI* tutorial = MainMenuCanvasTutorialUI::instance.get()) {
        tutorial->ShowSideMissionsScreenTutorial();
    }
}

void SideMissionUI::StartButtonPressed() {
    const SideMissionsListUi* list = sideMissionsListUi.get();
    // The level must be set before the navigator starts, as the start call carries no mission
    // itself. With no list or no choice, the level is set to null.
    GlobalGameController::Instance()->SetThisLevel(list != nullptr ? list->selectedMeta : nullptr);
    if (MainMenuUINavigator* navigator = MainMenuUINavigator::Instance()) {
        navigator->startButtonPressed();
    }
}

}  // namespace game
