/*
 * Keeps an index into kVehicleOrder, from which the carousel's angle and the model name both
 * follow. Separately, update searches for the first car button until it finds it, then selects
 * currentB again whenever it has lost the selection.
 */
#include "game/menus/vehicle_showcase_ui_rotator.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "game/menus/vehicles_menu_garage_scroll_panel_buttons.h"

namespace game {

void VehicleShowcaseUIRotator::VehicleIndexChanged(int index) {
    currentButtonIndex = index;
    glm::vec3 angles = transform().localEulerAngles();
    // The angle is absolute, not added to the present one, so a turn cut short leaves no error
    // behind: index 2 is about 102.9 degrees wherever the carousel stands.
    angles.y = static_cast<float>(index) * kStep;
    engine::tween::killTweensOf(transform());
    engine::tween::localRotate(transform(), angles, kTurnSeconds);
}

std::string VehicleShowcaseUIRotator::GetSetGarageLastVehicleName() const {
    if (currentButtonIndex < 0 || currentButtonIndex >= static_cast<int>(kVehicleOrder.size())) {
        engine::Log::error("NO WEAPON FOUND");
        return "";
    }
    return std::string(kVehicleOrder[static_cast<std::size_t>(currentButtonIndex)]);
}

void VehicleShowcaseUIRotator::update() {
    if (!alreadyFirstTime) {
        const VehiclesMenuGarageScrollPanelButtons* list = scrollPanel.get();
        if (engine::Transform* first =
                list != nullptr ? list->transform().find("Vehicles/sedan Button") : nullptr) {
            currentB = first->gameObject().getComponent<engine::ui::Button>();
            alreadyFirstTime = true;
        }
    }
    if (engine::ui::Button* button = currentB.get(); button != nullptr && !button->isSelected()) {
        button->select();
    }
}

}  // namespace game
