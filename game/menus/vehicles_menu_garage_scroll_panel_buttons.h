#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "game/menus/owned_graphic.h"

namespace game {

class ScrollRectSnap_CS;
class ShowCaseWeaponHandler;
class VehicleMenuFeaturesPanel;
class VehicleShowcaseUIRotator;
class VehiclesMenuGarage;

/// The garage's snapping list of car buttons: the car under the snap point is the selected one, and
/// a tapped car's button glides to the snap point.
class VehiclesMenuGarageScrollPanelButtons : public engine::Component {
public:
    ENGINE_CLONEABLE(VehiclesMenuGarageScrollPanelButtons)

    /// The car the garage opens on.
    static constexpr const char* kFirstCar = "sedan";
    /// Seconds after a tap before the car models face the front again.
    static constexpr float kFaceFrontDelay = 0.2f;

    std::vector<engine::Ref<engine::ui::Button>> carButtons;
    /// One badge per car button; its label holds the car's name.
    std::vector<engine::Ref<OwnedGraphic>> ownedButtons;
    int currentSelectedIndex = 0;
    std::string currentSelectedCarKey = kFirstCar;
    engine::Ref<VehicleMenuFeaturesPanel> featuresPanel;
    engine::Ref<VehiclesMenuGarage> garageMenu;
    /// The lower-cased labels of the snapping list's buttons, in list order.
    std::vector<std::string> vehicleTxts;
    engine::Ref<ScrollRectSnap_CS> scrollRectRef;
    engine::Ref<VehicleShowcaseUIRotator> showCase;
    /// The car models of the scene's showcases.
    std::vector<engine::Ref<ShowCaseWeaponHandler>> vehicles;
    bool canResetPos = false;

    /// A car button was tapped: its car becomes the selected one and the list glides to it.
    void carButtonPressed(const std::string& text);
    /// After a purchase: refreshes the action area, the stats and the badges.
    void changeSelectedCar(const std::string& key);
    /// Selects a car and turns the carousel to it.
    void changeSelectedCar(const std::string& key, int buttonNumber);
    /// Reads the list's button labels into vehicleTxts.
    void CreateVehicleStrings();

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    void refresh(const std::string& key);
    engine::Routine faceFront();
};

}  // namespace game
