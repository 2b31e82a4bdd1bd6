/*
 * Binds the popups and list widgets shared by several menus to names, with their fields and
 * operations. registerMenusComponents gives addMenus to the registry, and addMenus runs the four
 * groups before exposing the selected-button keeper. Where an operation needs an argument that
 * cannot be given by name, or some preparation, a small lambda supplies it.
 */
#include "game/menus/register_menus_components.h"

#include <string>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "engine/ui/menu_screen.h"
#include "game/menus/confirm_window.h"
#include "game/menus/custom_button.h"
#include "game/menus/energy_consumed_ui.h"
#include "game/menus/info_pop_up.h"
#include "game/menus/message_box.h"
#include "game/menus/requirements_cell.h"
#include "game/menus/scroll_rect_snap_cs.h"
#include "game/menus/selected_button_manager.h"
#include "game/menus/ui_compatibility.h"

namespace game {

namespace {

using engine::content::ComponentRegistry;

void addMessageBox(ComponentRegistry& registry) {
    registry.enumeration<MessageType>("MessageType",
                                      ENGINE_ENUMERATORS(MessageType, COMMANDER, GIRL, WEAPONS_EXPERT));
    using B = MessageBox;
    registry.type<B>("MessageBox")
        .fields(ENGINE_MEMBERS(B, autoHideDelay, LoopDelay, title, content, itemText, itemImage,
                               characterImage, itemPanel, MessagePanel, audioSource, okButton, closeButton))
        .method("ShowMessage",
                [](B& box, MessageType type, std::string title, std::string content, std::string itemHeading,
                   std::string itemTextureName, bool autoHide) {
                    // The strings arrive by value and are moved on, which spares a second copy.
                    // The empty braces fill the parameter before autoHide with its default value,
                    // so a message shown by name cannot supply that argument.
                    box.ShowMessage(type, std::move(title), std::move(content), std::move(itemHeading),
                                    std::move(itemTextureName), {}, autoHide);
                })
        .methods(ENGINE_MEMBERS(B, ButtonPressed, OnAnimationComplete, isShowingMessage))
        .method("queuedMessages", [](B& box) { return static_cast<int>(box.queuedMessages()); });
}

void addPopups(ComponentRegistry& registry) {
    // initWithMessage is narrowed to heading and text; the third argument is passed empty, as in
    // the message box.
    registry.type<InfoPopUp>("InfoPopUp")
        .base<engine::ui::MenuScreen>()
        .fields(ENGINE_MEMBERS(InfoPopUp, headingLbl, messageLbl, yesButton, noButton))
        .method("initWithMessage", [](InfoPopUp& popup, std::string heading,
                                      std::string message) { popup.initWithMessage(heading, message, {}); })
        .methods(ENGINE_MEMBERS(InfoPopUp, OkPressed, CancelPressed));
    registry.type<EnergyConsumedUI>("EnergyConsumedUI")
        .base<engine::ui::MenuScreen>()
        .fields(ENGINE_MEMBERS(EnergyConsumedUI, timer, energyRequired, backButton, watchVideoButton,
                               buyEnergyButton, infoPop))
        .methods(
            ENGINE_MEMBERS(EnergyConsumedUI, backButtonPressed, watchVideoButtonPressed, buyEnergyPressed));
    registry.type<ConfirmWindow>("ConfirmWindow").base<engine::ui::MenuScreen>();
}

void addWidgets(ComponentRegistry& registry) {
    using S = ScrollRectSnap_CS;
    // triggerButton and LerpToBttn are bound directly, while MoveToClicked needs a wrapper because
    // it returns a routine that does nothing for the list until it is started.
    registry.type<S>("ScrollRectSnap_CS")
        .fields(ENGINE_MEMBERS(S, panel, bttn, center, minButtonNum, clickedToMove, distance, distReposition,
                               dragging, bttnDistance, bttnLength))
        .methods(ENGINE_MEMBERS(S, StartDrag, EndDrag, triggerButton, LerpToBttn))
        .method("MoveToClicked", [](S& list, std::string text) {
            // MoveToClicked expects its caller to set this flag and clears it when its 0.4 seconds
            // are over. It is set before the start so that the routine's own clearing comes last.
            list.clickedToMove = true;
            // The routine outlives this call, so it takes the label by value. Moving the string in
            // gives the routine its own text instead of a reference to a parameter that is about
            // to vanish.
            list.startRoutine(list.MoveToClicked(std::move(text)));
        });
    registry.type<SelectedButtonManager>("SelectedButtonManager")
        .fields(ENGINE_MEMBERS(SelectedButtonManager, theCurrentButton))
        .methods(ENGINE_MEMBERS(SelectedButtonManager, OnClickedButton, ManualUpdate, CallCurrentButton,
                                CleanCurrentButton, SetCorrectColors));
    registry.type<CustomButton>("CustomButton")
        .base<engine::ui::Button>()
        .methods(ENGINE_MEMBERS(CustomButton, SetEnabled, SetDisabled, Highlight));
    // isCompatible is asked of the class, so the answer does not depend on which object is passed.
    registry.type<UICompatibility>("UICompatibility")
        .methods(ENGINE_MEMBERS(UICompatibility, SetCompatibility))
        .method("isCompatible", [](UICompatibility&) { return UICompatibility::isCompatible(); });
}

// One row comparing a mission's recommended figure with the rifle's, shown by the missions screen and
// the upgrade screen alike.
void addRequirementsCell(ComponentRegistry& registry) {
    using R = RequirementsCell;
    // The static helpers format and fillRows are not bound. By name, a row is therefore filled on
    // its own through InitValues, or redrawn from its stored values with InitCells.
    registry.type<R>("RequirementsCell")
        .fields(ENGINE_MEMBERS(R, reqValue, tick, warningSign, yellowColor, redColor, valueRequired,
                               valueCurrent, lowerIsBetter))
        .methods(ENGINE_MEMBERS(R, InitValues, InitCells, isMet));
}

void addMenus(ComponentRegistry& registry) {
    addRequirementsCell(registry);
    addMessageBox(registry);
    addPopups(registry);
    addWidgets(registry);
    // Placed after addWidgets, which registers the type being exposed.
    engine::automation::Singletons::expose<SelectedButtonManager>("SelectedButtonManager");
}

}  // namespace

void registerMenusComponents(ComponentRegistry& registry) {
    registry.include(&addMenus);
}

}  // namespace game
