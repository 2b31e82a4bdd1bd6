/*
 * Binds the menu components to string names in a ComponentRegistry, so callers can reach their
 * fields and operations without the C++ types. The public function at the end checks for an
 * earlier registration, then runs three file-local helpers in turn and finally exposes the
 * selected-button keeper as a singleton. Bindings are plain member pointers where the member fits
 * a named call as it is; lambdas adapt the ones with an extra argument, a different result type, a
 * static function or a routine that has to be started.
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
#include "game/menus/scroll_rect_snap_cs.h"
#include "game/menus/selected_button_manager.h"
#include "game/menus/ui_compatibility.h"

namespace game {

namespace {

using engine::content::ComponentRegistry;

// The MessageType names are registered first, ahead of the type whose ShowMessage takes that
// enumeration as its first argument.
void registerMessageBox(ComponentRegistry& registry) {
    registry.enumeration<MessageType>("MessageType", {{"COMMANDER", MessageType::COMMANDER},
                                                      {"GIRL", MessageType::GIRL},
                                                      {"WEAPONS_EXPERT", MessageType::WEAPONS_EXPERT}});
    using B = MessageBox;
    // Each quoted name is independent of the member pointer beside it: renaming a C++ member
    // leaves named callers working, while changing the string breaks them.
    registry.type<B>("MessageBox")
        .field("autoHideDelay", &B::autoHideDelay)
        .field("LoopDelay", &B::LoopDelay)
        .field("title", &B::title)
        .field("content", &B::content)
        .field("itemText", &B::itemText)
        .field("itemImage", &B::itemImage)
        .field("characterImage", &B::characterImage)
        .field("itemPanel", &B::itemPanel)
        .field("MessagePanel", &B::MessagePanel)
        .field("audioSource", &B::audioSource)
        .field("okButton", &B::okButton)
        .field("closeButton", &B::closeButton)
        .method("ShowMessage",
                [](B& box, MessageType type, std::string title, std::string content, std::string itemHeading,
                   std::string itemTextureName, bool autoHide) {
                    // The {} gives an empty value to the parameter between the texture name and
                    // autoHide, because the named call has no argument for it. The strings arrive
                    // by value and are moved on to spare a second copy.
                    box.ShowMessage(type, std::move(title), std::move(content), std::move(itemHeading),
                                    std::move(itemTextureName), {}, autoHide);
                })
        .method("ButtonPressed", &B::ButtonPressed)
        .method("OnAnimationComplete", &B::OnAnimationComplete)
        .method("isShowingMessage", &B::isShowingMessage)
        .method("queuedMessages", [](B& box) { return static_cast<int>(box.queuedMessages()); });
}

void registerPopups(ComponentRegistry& registry) {
    // As with the message box, initWithMessage is wrapped so that its last parameter gets an empty
    // value; named callers supply just the heading and the message.
    registry.type<InfoPopUp>("InfoPopUp")
        .base<engine::ui::MenuScreen>()
        .field("headingLbl", &InfoPopUp::headingLbl)
        .field("messageLbl", &InfoPopUp::messageLbl)
        .field("yesButton", &InfoPopUp::yesButton)
        .field("noButton", &InfoPopUp::noButton)
        .method("initWithMessage", [](InfoPopUp& popup, std::string heading,
                                      std::string message) { popup.initWithMessage(heading, message, {}); })
        .method("OkPressed", &InfoPopUp::OkPressed)
        .method("CancelPressed", &InfoPopUp::CancelPressed);
    registry.type<EnergyConsumedUI>("EnergyConsumedUI")
        .base<engine::ui::MenuScreen>()
        .field("timer", &EnergyConsumedUI::timer)
        .field("energyRequired", &EnergyConsumedUI::energyRequired)
        .field("backButton", &EnergyConsumedUI::backButton)
        .field("watchVideoButton", &EnergyConsumedUI::watchVideoButton)
        .field("buyEnergyButton", &EnergyConsumedUI::buyEnergyButton)
        .field("infoPop", &EnergyConsumedUI::infoPop)
        .method("backButtonPressed", &EnergyConsumedUI::backButtonPressed)
        .method("watchVideoButtonPressed", &EnergyConsumedUI::watchVideoButtonPressed)
        .method("buyEnergyPressed", &EnergyConsumedUI::buyEnergyPressed);
    registry.type<ConfirmWindow>("ConfirmWindow").base<engine::ui::MenuScreen>();
}

void registerWidgets(ComponentRegistry& registry) {
    using S = ScrollRectSnap_CS;
    // Some of these fields are results: update rewrites distance, distReposition and minButtonNum
    // while the list has a snap point and buttons. Writing minButtonNum from outside therefore has
    // a side effect: set it to 3 while button 1 is nearest, and the next update puts it back to 1
    // and clicks button 1 again.
    registry.type<S>("ScrollRectSnap_CS")
        .field("panel", &S::panel)
        .field("bttn", &S::bttn)
        .field("center", &S::center)
        .field("minButtonNum", &S::minButtonNum)
        .field("clickedToMove", &S::clickedToMove)
        .field("distance", &S::distance)
        .field("distReposition", &S::distReposition)
        .field("dragging", &S::dragging)
        .field("bttnDistance", &S::bttnDistance)
        .field("bttnLength", &S::bttnLength)
        .method("StartDrag", &S::StartDrag)
        .method("EndDrag", &S::EndDrag)
        .method("triggerButton", &S::triggerButton)
        .method("LerpToBttn", &S::LerpToBttn)
        .method("MoveToClicked", [](S& list, std::string text) {
            // The flag goes up before the routine starts. It stops update from pulling towards the
            // nearest button meanwhile, and the routine clears it at its end. With no matching
            // label the routine gets there without waiting a frame, so raising the flag afterwards
            // could leave it on and stop the list from snapping.
            list.clickedToMove = true;
            list.startRoutine(list.MoveToClicked(std::move(text)));
        });
    using M = SelectedButtonManager;
    // CleanCurrentButton and SetCorrectColors have empty bodies, so calling them by name succeeds
    // and changes nothing.
    registry.type<M>("SelectedButtonManager")
        .field("theCurrentButton", &M::theCurrentButton)
        .method("OnClickedButton", &M::OnClickedButton)
        .method("ManualUpdate", &M::ManualUpdate)
        .method("CallCurrentButton", &M::CallCurrentButton)
        .method("CleanCurrentButton", &M::CleanCurrentButton)
        .method("SetCorrectColors", &M::SetCorrectColors);
    registry.type<CustomButton>("CustomButton")
        .base<engine::ui::Button>()
        .method("SetEnabled", &CustomButton::SetEnabled)
        .method("SetDisabled", &CustomButton::SetDisabled)
        .method("Highlight", &CustomButton::Highlight);
    // isCompatible is static, so the lambda takes a component only to fit an instance call and
    // ignores it. The value set through one component is read back through every other.
    registry.type<UICompatibility>("UICompatibility")
        .method("SetCompatibility", &UICompatibility::SetCompatibility)
        .method("isCompatible", [](UICompatibility&) { return UICompatibility::isCompatible(); });
}

}  // namespace

void registerMenusComponents(ComponentRegistry& registry) {
    // MessageBox stands for the whole set: when it is present, the helpers and the singleton
    // exposure are all skipped. A type added to one of the helpers is covered by the same check.
    if (registry.find("MessageBox") != nullptr) {
        return;
    }
    registerMessageBox(registry);
    registerPopups(registry);
    registerWidgets(registry);
    engine::automation::Singletons::expose<SelectedButtonManager>("SelectedButtonManager");
}

}  // namespace game
