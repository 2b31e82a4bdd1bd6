/*
 * Runs a warning popup whose rows are filled ahead of time through initYourCells, separately from
 * being shown. Its buttons are wired once in awake; each closes the popup, and the arsenal and
 * start buttons then hand over to the navigator, if there is one.
 */
#include "game/menus/mission_requirements_pop.h"

#include "game/menus/main_menu_canvas_tutorial_ui.h"
#include "game/menus/main_menu_ui_navigator.h"

namespace game {

namespace {

// The action gets the live popup as an argument instead of capturing it, so a click after the
// popup has gone does nothing.
template <class F>
void wire(const engine::Ref<engine::ui::Button>& button, engine::Ref<MissionRequirementsPop> popup,
          F action) {
    if (engine::ui::Button* b = button.get()) {
        b->onClick.add([popup, action] {
            if (MissionRequirementsPop* live = popup.get()) {
                action(*live);
            }
        });
    }
}

}  // namespace

void MissionRequirementsPop::awake() {
    const engine::Ref<MissionRequirementsPop> self(this);
    wire(arsenalButton, self, [](MissionRequirementsPop& p) { p.arsenalButtonPressed(); });
    wire(startButton, self, [](MissionRequirementsPop& p) { p.startButtonPressed(); });
    wire(cancelButton, self, [](MissionRequirementsPop& p) { p.cancelButtonPressed(); });
}

void MissionRequirementsPop::initYourCells(const LevelMeta& currentMeta, const WeaponState& currentWeapon) {
    RequirementsCell::fillRows(requirementsCells, currentMeta.MyStats(), currentWeapon.currentWeaponStats);
}

void MissionRequirementsPop::onShow() {
    // The tutorial object is optional; without it the popup simply opens.
    if (MainMenuCanvasTutorialUI* tutorial = MainMenuCanvasTutorialUI::instance.get()) {
        tutorial->ShowChallengingMissionPopupTutorial();
    }
}

void MissionRequirementsPop::update() {
    const MainMenuUINavigator* navigator = MainMenuUINavigator::Instance();
    // Polled each update, so the popup also closes when the upgrades window was opened by some
    // other way than its own buttons.
    if (navigator != nullptr && navigator->currentWindowName() == MainMenuUINavigator::kStatusUpgrades) {
        hide();
    }
}

void MissionRequirementsPop::arsenalButtonPressed() {
    hide();
    if (MainMenuUINavigator* navigator = MainMenuUINavigator::Instance()) {
        navigator->arsenalButtonPressed();
    }
}

void MissionRequirementsPop::startButtonPressed() {
    // The popup closes first, so it is not left over whatever the navigator opens.
    hide();
    if (MainMenuUINavigator* navigator = MainMenuUINavigator::Instance()) {
        navigator->startButtonPressedFromRecPop();
    }
}

void MissionRequirementsPop::cancelButtonPressed() {
    hide();
}

}  // namespace game
