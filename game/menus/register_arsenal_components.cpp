/*
 * Describes the components of the arsenal, garage and upgrade screens to the component registry,
 * giving each a name and the fields and methods that can be reached through it. The public
 * function hands one group function to the registry; that function adds the general menu
 * components first, then the shared types, then each screen's own. The registered names are
 * strings kept apart from the C++ type names, so renaming a class does not rename its entry.
 */
#include "game/menus/register_arsenal_components.h"

#include <string>

#include "engine/content/component_registry.h"
#include "engine/ui/menu_screen.h"
#include "game/menus/arsenal_cell.h"
#include "game/menus/arsenal_features_panel.h"
#include "game/menus/arsenal_scroll_panel.h"
#include "game/menus/arsenalmenu.h"
#include "game/menus/gun_status_menu_ui.h"
#include "game/menus/owned_graphic.h"
#include "game/menus/register_menus_components.h"
#include "game/menus/scroll_rect_snap_cs.h"
#include "game/menus/show_case_weapon_handler.h"
#include "game/menus/statusmenu_upgrades.h"
#include "game/menus/upgrade_showcase.h"
#include "game/menus/upgrades_menu_buttons_panel_ui.h"
#include "game/menus/upgrades_menu_features_panel_ui.h"
#include "game/menus/upgrades_menu_requirements_panel.h"
#include "game/menus/upgrades_menu_ui_cell.h"
#include "game/menus/vehicle_cell.h"
#include "game/menus/vehicle_menu_features_panel.h"
#include "game/menus/vehicle_rpair_menu.h"
#include "game/menus/vehicle_showcase_ui_rotator.h"
#include "game/menus/vehicles_menu_garage.h"
#include "game/menus/vehicles_menu_garage_scroll_panel_buttons.h"
#include "game/menus/weapons_how_case_ui_rotator.h"

namespace game {

namespace {

using engine::content::ComponentRegistry;

// The badge and the showcase handler sit apart from the screens because they serve weapons and
// vehicles alike; ThisType has a value for each.
void registerShared(ComponentRegistry& registry) {
    // A new badge state has to be added here as well as to the enum, and needs a case in
    // OwnedGraphic::textFor, which throws for a state it does not know.
    registry.enumeration<WeaponOwnedButtonState>(
        "WeaponOwnedButtonState",
        ENGINE_ENUMERATORS(WeaponOwnedButtonState, Owned, SpecialOffer, Buy, NotOwned));
    // The current state is private and offered through methods alone, so a change goes through
    // SetWeaponOwnedState, which keeps text, scale and pulse in step with it.
    registry.type<OwnedGraphic>("OwnedGraphic")
        .fields(ENGINE_MEMBERS(OwnedGraphic, myText, m_writtenText, initialState))
        .methods(ENGINE_MEMBERS(OwnedGraphic, SetWeaponOwnedState, state));
    registry.enumeration<ThisType>("ThisType", ENGINE_ENUMERATORS(ThisType, WEAPON, VEHICLE));
    using H = ShowCaseWeaponHandler;
    registry.type<H>("ShowCaseWeaponHandler")
        .fields(ENGINE_MEMBERS(H, rotationSpeed, transformToRotate, standardRotation, fingerRotSpeed,
                               bandageTimer, theType));
}

// The one-letter aliases shorten the member lists and are local to each function: F is the vehicle
// features panel in registerGarage but the upgrades features panel in registerUpgrades. Check the
// alias just above an entry before editing its list.
void registerArsenal(ComponentRegistry& registry) {
    registry.type<ArsenalCell>("ArsenalCell")
        .fields(ENGINE_MEMBERS(ArsenalCell, progressBar, incProgressBar, text));
    registry.type<ArsenalFeaturesPanel>("ArsenalFeaturesPanel")
        .fields(ENGINE_MEMBERS(ArsenalFeaturesPanel, arsenalCells, gunName))
        .methods(ENGINE_MEMBERS(ArsenalFeaturesPanel, initCells, gunChanged));
    using P = ArsenalScrollPanel;
    // ChangeSelectedGun and changeSelectedGun are two separate entries that differ only in the
    // case of the first letter, so a caller must spell the name exactly. The second goes through a
    // lambda that takes the key as a string and returns nothing.
    registry.type<P>("ArsenalScrollPanel")
        .fields(ENGINE_MEMBERS(P, currentSelectedCellKey, myFeaturesPanel, myArsenalMenu, weaponButtons,
                               ownedButtons, selectedBoxes, weaponShowCase))
        .methods(ENGINE_MEMBERS(P, ScrollButtonPressed, ChangeSelectedGun))
        .method("changeSelectedGun", [](P& panel, std::string key) { panel.changeSelectedGun(key); });
    using R = WeaponsHowCaseUIRotator;
    registry.type<R>("WeaponsHowCaseUIRotator")
        .fields(ENGINE_MEMBERS(R, currentButtonIndex, currentB, scrollPanel, activeWArsenal))
        .methods(ENGINE_MEMBERS(R, gunIndexChanged, GetArsenalLastWeaponName, GetSetArsenalLastWeaponName));
    using S = GunStatusMenuUI;
    // This entry has fields but no methods: its maximum values and links can be set, while nothing
    // on it can be called by name.
    registry.type<S>("GunStatusMenuUI")
        .fields(ENGINE_MEMBERS(S, equippedWeaponKey, allSliders, allTexts, weaponName, maxDamageValue,
                               maxStabilityValue, maxZoomValue, maxClipSizeValue, maxRangeValue,
                               maxReloadValue));
    using A = Arsenalmenu;
    // MenuScreen is named as the base, and its members are not repeated in the list. The other
    // screens registered below with a base name the same one.
    registry.type<A>("Arsenalmenu")
        .base<engine::ui::MenuScreen>()
        .fields(ENGINE_MEMBERS(A, equip, equipped, moneyButton, goldButton, mixButton, mixMoneyButton,
                               mixGoldButton, arsenalScrollPanel, showCase, moneyText, goldText, mixMoneyText,
                               mixGoldText))
        .methods(ENGINE_MEMBERS(A, weaponSelectionChanged, buyWithMoney, buyWithGold, buyButtonPressed,
                                equipButtonPressed, selectedKey));
}

// The garage follows the arsenal's pattern of cell, features panel, button list, showcase rotator
// and menu, with the repair menu added. When a change concerns both shops, compare the matching
// entries in registerArsenal.
void registerGarage(ComponentRegistry& registry) {
    registry.type<VehicleCell>("VehicleCell").fields(ENGINE_MEMBERS(VehicleCell, progressBar, text));
    using F = VehicleMenuFeaturesPanel;
    registry.type<F>("VehicleMenuFeaturesPanel")
        .fields(ENGINE_MEMBERS(F, vehicleAttributes, vehicleName, healthNumber, currentlySelectedVehicleKey))
        .methods(ENGINE_MEMBERS(F, initCarBars, initCarTexts, setCarValues));
    using L = VehiclesMenuGarageScrollPanelButtons;
    // changeSelectedCar needs both the key and the button number; the lambda passes them on
    // unchanged and returns nothing.
    registry.type<L>("VehiclesMenuGarageScrollPanelButtons")
        .fields(ENGINE_MEMBERS(L, carButtons, ownedButtons, currentSelectedIndex, currentSelectedCarKey,
                               featuresPanel, garageMenu, vehicleTxts, scrollRectRef, showCase, canResetPos))
        .methods(ENGINE_MEMBERS(L, carButtonPressed))
        .method("changeSelectedCar",
                [](L& list, std::string key, int buttonNumber) { list.changeSelectedCar(key, buttonNumber); })
        .methods(ENGINE_MEMBERS(L, CreateVehicleStrings));
    using V = VehicleShowcaseUIRotator;
    registry.type<V>("VehicleShowcaseUIRotator")
        .fields(ENGINE_MEMBERS(V, currentButtonIndex, currentB, alreadyFirstTime, scrollPanel))
        .methods(ENGINE_MEMBERS(V, VehicleIndexChanged, GetSetGarageLastVehicleName));
    using G = VehiclesMenuGarage;
    // The price buttons and texts carry the same names as in Arsenalmenu, but the buying methods
    // do not: here it is buyWithgoldPressed, with a small g, where the arsenal has buyWithGold. A
    // name taken from one menu may not exist on the other.
    registry.type<G>("VehiclesMenuGarage")
        .base<engine::ui::MenuScreen>()
        .fields(ENGINE_MEMBERS(G, equip, equipped, moneyButton, goldButton, mixButton, mixMoneyButton,
                               mixGoldButton, garagePanel, moneyText, goldText, mixMoneyText, mixGoldText,
                               vehicleShowcase, scrollRefRect))
        .methods(ENGINE_MEMBERS(G, carSelectionChanged, buyButtonPressed, buyWithgoldPressed,
                                equipButtonPressed, selectedKey));
    // The spelling of this name is the one in the code, and a lookup has to use it as it stands.
    registry.type<VehicleRpairMenu>("VehicleRpairMenu")
        .base<engine::ui::MenuScreen>()
        .fields(ENGINE_MEMBERS(VehicleRpairMenu, moneyText, noNeedRepairGr, repairButton))
        .methods(ENGINE_MEMBERS(VehicleRpairMenu, repairButtonPressed));
}

void registerUpgrades(ComponentRegistry& registry) {
    using C = UpgradesMenuUICell;
    // The list must repeat each member's spelling letter for letter, isMaxmimised included,
    // because it refers to the real members of the class.
    registry.type<C>("UpgradesMenuUICell")
        .fields(ENGINE_MEMBERS(C, original, upgraded, originalBar, upgradedBar, increasedUpperArrow,
                               isMaxmimised))
        .methods(ENGINE_MEMBERS(C, setUpgradesActive));
    using F = UpgradesMenuFeaturesPanelUI;
    registry.type<F>("UpgradesMenuFeaturesPanelUI")
        .fields(ENGINE_MEMBERS(F, maxDamageValue, maxStabilityValue, maxZoomValue, maxClipSizeValue,
                               maxRangeValue, maxReloadValue, tweenDuration, nameOfGun, cells))
        .methods(ENGINE_MEMBERS(F, initOriginalValues))
        .method("ChangeUpgradeValues", [](F& panel, int part) {
            // The caller gives the part as a plain number and the cast turns it into the enum the
            // panel expects, so the number must be the value of a real upgrade type.
            panel.ChangeUpgradeValues(static_cast<Utilities::UpgradeType>(part));
        });
    using B = UpgradesMenuButtonsPanelUI;
    registry.type<B>("UpgradesMenuButtonsPanelUI")
        .fields(ENGINE_MEMBERS(B, upgradeLevelText, moneyForUpgrade, mixMoneyForUpgrade, mixGoldForUpgrade,
                               maximisedButton, moneyButton, mixMoneyGoldButton, mixMoneyButton,
                               mixGoldButton, allUpgradeButtons, myFeaturesPanel, myRequirementsPanel,
                               currentSelectedUpgradeNumber))
        .methods(ENGINE_MEMBERS(B, upgradeButtonClicked, buyButtonPressed, buyMoneyPressed, buyGoldPressed,
                                setMoney, setAllTexts));
    using Q = UpgradesMenuRequirementsPanel;
    registry.type<Q>("UpgradesMenuRequirementsPanel")
        .fields(ENGINE_MEMBERS(Q, requirementsCells, bgImage, mainPanel))
        .methods(ENGINE_MEMBERS(Q, Init, AreRequirementsMet));
    // The screen itself offers just its panel and the two calls that show or hide the
    // requirements; the buying methods are registered on the buttons panel above.
    registry.type<StatusmenuUpgrades>("StatusmenuUpgrades")
        .base<engine::ui::MenuScreen>()
        .fields(ENGINE_MEMBERS(StatusmenuUpgrades, panel))
        .methods(ENGINE_MEMBERS(StatusmenuUpgrades, displayReqPanel, unDisplayReqPanel));
    using U = UpgradeShowcase;
    // canRotateWeapon belongs to the class and not to one object, so it is offered through a
    // lambda instead of the member lists. The lambda ignores the object it is given and returns
    // the shared value, which makes this entry a way to read it, not to set it.
    registry.type<U>("UpgradeShowcase")
        .fields(ENGINE_MEMBERS(U, rotationSpeed, repositionSpeed, xPos, yPos, zPos, xRot, yRot, zRot,
                               firstButton, theObj, cameraObj, cityObj, statusWeapons, READY, alreadySet,
                               currentUpgSelected, upgradeMenu, currentB))
        .methods(ENGINE_MEMBERS(U, EnteringThisMenu, ResetCameraSettings, SetCorrectPieceData,
                                EquippedSniperID, UpgradeNumber, UpgradeToBlendNumber, UpgradeName))
        .method("canRotateWeapon", [](U&) { return UpgradeShowcase::canRotateWeapon; });
}

// The order puts the general menu components in first and the shared types second, so the badge
// and its states are registered before the weapon and car lists that have ownedButtons. Add a type
// used by more than one screen to registerShared, not to a later group.
void addArsenal(ComponentRegistry& registry) {
    registerMenusComponents(registry);
    registerShared(registry);
    registerArsenal(registry);
    registerGarage(registry);
    registerUpgrades(registry);
}

}  // namespace

// Passes the function itself instead of calling it, leaving the run to the registry. addArsenal
// therefore has to remain a function that takes the registry alone.
void registerArsenalComponents(ComponentRegistry& registry) {
    registry.include(&addArsenal);
}

}  // namespace game
