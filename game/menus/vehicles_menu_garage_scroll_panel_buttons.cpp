/*
 * Keeps the garage's stats panel, owned badges and carousel in step with the car button that sits
 * under the list's snap point. The link between them is text: a button's lower-cased label is the
 * car's key, and its place in the list is the carousel index. awake() caches those labels, and
 * update() compares them each frame with the current selection. On a difference it goes through
 * changeSelectedCar() to refresh(). A tap starts the list's glide and turns the models to the
 * front, while the panels follow through update() as buttons reach the snap point.
 */
#include "game/menus/vehicles_menu_garage_scroll_panel_buttons.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/menus/scroll_rect_snap_cs.h"
#include "game/menus/selected_button_manager.h"
#include "game/menus/show_case_weapon_handler.h"
#include "game/menus/vehicle_menu_features_panel.h"
#include "game/menus/vehicle_showcase_ui_rotator.h"
#include "game/menus/vehicles_menu_garage.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

// Makes labels comparable whatever their case, so "Sedan" and "sedan" give the same key. The
// lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Reads the Text component on the child named "Text". A button without that child or component
// yields an empty string, so callers need no null check.
std::string labelOf(const engine::ui::Button& button) {
    const engine::Transform* label = button.transform().find("Text");
    const auto* text = label != nullptr ? label->gameObject().getComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->text() : std::string();
}

}  // namespace

void VehiclesMenuGarageScrollPanelButtons::awake() {
    for (ShowCaseWeaponHandler* model :
         engine::Engine::current().findObjectsOfType<ShowCaseWeaponHandler>(true)) {
        if (model->theType == ThisType::VEHICLE) {
            vehicles.emplace_back(model);
        }
    }
    CreateVehicleStrings();
    // The click handlers hold Refs and test them on each press, so a handler that outlives this
    // component or its button does nothing. The label is read at press time, so a text changed
    // after awake() is the one used.
    const engine::Ref<VehiclesMenuGarageScrollPanelButtons> self(this);
    for (const auto& carButton : carButtons) {
        if (engine::ui::Button* button = carButton.get()) {
            const engine::Ref<engine::ui::Button> pressed(button);
            button->onClick.add([self, pressed] {
                if (self && pressed) {
                    self->carButtonPressed(labelOf(*pressed));
                }
            });
        }
    }
}

void VehiclesMenuGarageScrollPanelButtons::CreateVehicleStrings() {
    vehicleTxts.clear();
    if (const ScrollRectSnap_CS* list = scrollRectRef.get()) {
        for (const auto& button : list->bttn) {
            // A missing button still gets an empty entry. Dropping it would shift the later
            // labels, and vehicleTxts would no longer line up with the list's minButtonNum.
            vehicleTxts.push_back(button ? lowerCase(labelOf(*button)) : std::string());
        }
    }
}

void VehiclesMenuGarageScrollPanelButtons::onEnable() {
    // Resets key and index together, so each time the garage is enabled it starts from the first
    // car. If the list rests on another button, the next update() selects that one instead.
    changeSelectedCar(kFirstCar, 0);
}

void VehiclesMenuGarageScrollPanelButtons::update() {
    const ScrollRectSnap_CS* list = scrollRectRef.get();
    if (list == nullptr || list->dragging) {
        return;
    }
    const int under = list->minButtonNum;
    // The cached labels may be fewer than the list's current buttons, so an index outside them is
    // ignored and the selection stays as it was.
    if (under < 0 || under >= static_cast<int>(vehicleTxts.size())) {
        return;
    }
    // The car under the snap point is the selected one; the work is done when it changes.
    if (vehicleTxts[static_cast<std::size_t>(under)] != currentSelectedCarKey ||
        under != currentSelectedIndex) {
        changeSelectedCar(vehicleTxts[static_cast<std::size_t>(under)], under);
    }
}

void VehiclesMenuGarageScrollPanelButtons::carButtonPressed(const std::string& text) {
    ScrollRectSnap_CS* list = scrollRectRef.get();
    // While the list glides or is dragged, it clicks each button it passes; only a tap counts.
    if (list != nullptr && (list->clickedToMove || list->dragging)) {
        return;
    }
    // Only the key is set here. The index, stats and badges change later, when update() finds a
    // different button or label under the snap point.
    currentSelectedCarKey = lowerCase(text);
    engine::ui::Button* pressed = nullptr;
    // The loop runs to the end, so if two buttons carry the same label the last one is taken.
    for (const auto& carButton : carButtons) {
        if (carButton && lowerCase(labelOf(*carButton)) == currentSelectedCarKey) {
            pressed = carButton.get();
        }
    }
    if (list != nullptr) {
        // Set before the glide starts, so that the clicks the list makes on passing buttons are
        // turned away by the check at the top.
        list->clickedToMove = true;
        list->startRoutine(list->MoveToClicked(text));
    }
    if (pressed != nullptr) {
        if (VehicleShowcaseUIRotator* carousel = showCase.get()) {
            // The tapped button is handed to both the carousel and the selection manager, so the
            // two agree on which one is current. With no matching button both keep their previous
            // one.
            carousel->currentB = pressed;
        }
        if (SelectedButtonManager* manager = SelectedButtonManager::Instance()) {
            manager->theCurrentButton = pressed;
        }
    }
    startRoutine(faceFront());
}

// Waits, then turns every cached model to the same yaw. The component can be destroyed during the
// wait, so members are reached through the Ref and only after it has been tested. Overlapping runs
// from quick taps end in the same pose.
engine::Routine VehiclesMenuGarageScrollPanelButtons::faceFront() {
    const engine::Ref<VehiclesMenuGarageScrollPanelButtons> self(this);
    co_await engine::WaitForSeconds{kFaceFrontDelay};
    if (!self) {
        co_return;
    }
    for (const auto& vehicle : self->vehicles) {
        if (ShowCaseWeaponHandler* model = vehicle.get()) {
            // Only the yaw is replaced; the model's own x and z angles are kept.
            glm::vec3 angles = model->transform().localEulerAngles();
            angles.y = ShowCaseWeaponHandler::kVehicleYaw;
            model->transform().setLocalEulerAngles(angles);
        }
    }
}

// The index is stored along with the key, because update() compares both and would select the same
// car again on the next frame if either were stale.
void VehiclesMenuGarageScrollPanelButtons::changeSelectedCar(const std::string& key, int buttonNumber) {
    currentSelectedIndex = buttonNumber;
    refresh(key);
    if (VehicleShowcaseUIRotator* carousel = showCase.get()) {
        carousel->VehicleIndexChanged(buttonNumber);
    }
}

// Leaves the index and the carousel alone, so the key should be that of the car already under the
// snap point; with another key, update() goes back to the label it finds there.
void VehiclesMenuGarageScrollPanelButtons::changeSelectedCar(const std::string& key) {
    refresh(key);
}

void VehiclesMenuGarageScrollPanelButtons::refresh(const std::string& key) {
    currentSelectedCarKey = lowerCase(key);
    if (VehiclesMenuGarage* garage = garageMenu.get()) {
        garage->carSelectionChanged(currentSelectedCarKey);
    }
    if (VehicleMenuFeaturesPanel* panel = featuresPanel.get()) {
        // The key goes in before setCarValues(), so the panel already holds the new car when it is
        // told to update.
        panel->currentlySelectedVehicleKey = currentSelectedCarKey;
        panel->setCarValues();
    }
    const GlobalGameController* controller = GlobalGameController::Instance();
    // Goes through every badge, not just the selected car's, so a car bought a moment ago gets its
    // badge on the same pass. The owned state is applied only after the badge's object has been
    // activated.
    for (const auto& owned : ownedButtons) {
        if (OwnedGraphic* badge = owned.get()) {
            const bool isOwned = controller->isCarOwned(lowerCase(badge->key()));
            badge->gameObject().setActive(isOwned);
            if (isOwned) {
                badge->SetWeaponOwnedState(WeaponOwnedButtonState::Owned);
            }
        }
    }
}

}  // namespace game
