#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "game/menus/owned_graphic.h"

namespace game {

class Arsenalmenu;
class ArsenalFeaturesPanel;
class ShowCaseWeaponHandler;
class WeaponsHowCaseUIRotator;

/// The arsenal's row of weapon buttons: choosing a rifle fills the stats and the action area, turns the
/// carousel to it and shows its bought upgrade pieces on its model.
class ArsenalScrollPanel : public engine::Component {
public:
    ENGINE_CLONEABLE(ArsenalScrollPanel)

    /// The rifle the arsenal opens on.
    static constexpr const char* kFirstWeapon = "M24";

    std::string currentSelectedCellKey = kFirstWeapon;
    engine::Ref<ArsenalFeaturesPanel> myFeaturesPanel;
    engine::Ref<Arsenalmenu> myArsenalMenu;
    /// The weapon buttons, in carousel order; a click selects the button's rifle.
    std::vector<engine::Ref<engine::ui::Button>> weaponButtons;
    /// One badge per weapon button, in button order; its label holds the weapon key.
    std::vector<engine::Ref<OwnedGraphic>> ownedButtons;
    /// One selection frame per weapon button.
    std::vector<engine::Ref<engine::GameObject>> selectedBoxes;
    /// The rifle models of the scene's showcases, collected when the panel is created.
    std::vector<engine::Ref<ShowCaseWeaponHandler>> weapons;
    engine::Ref<WeaponsHowCaseUIRotator> weaponShowCase;

    /// A weapon button was pressed: selects the rifle of its label.
    void ScrollButtonPressed(const std::string& text);
    /// Selects a rifle and its button; nothing when it is already the selected one.
    void ChangeSelectedGun(const std::string& key, int buttonNumber);
    /// After a purchase: refreshes the stats and the action area and shows every owned rifle's badge.
    void changeSelectedGun(const std::string& key);

protected:
    void awake() override;
    void onEnable() override;

private:
    void selectGun(const std::string& key, int buttonNumber);
    void refreshBadges(bool showOwnedBadges);
};

}  // namespace game
