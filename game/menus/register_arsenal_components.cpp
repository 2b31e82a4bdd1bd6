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

void registerShared(ComponentRegistry& registry) {
    registry.enumeration<WeaponOwnedButtonState>("WeaponOwnedButtonState",
                                                 {{"Owned", WeaponOwnedButtonState::Owned},
                                                  {"SpecialOffer", WeaponOwnedButtonState::SpecialOffer},
                                                  {"Buy", WeaponOwnedButtonState::Buy},
                                                  {"NotOwned", WeaponOwnedButtonState::NotOwned}});
    registry.type<OwnedGraphic>("OwnedGraphic")
        .field("myText", &OwnedGraphic::myText)
        .field("m_writtenText", &OwnedGraphic::m_writtenText)
        .field("initialState", &OwnedGraphic::initialState)
        .method("SetWeaponOwnedState", &OwnedGraphic::SetWeaponOwnedState)
        .method("state", &OwnedGraphic::state);
    registry.enumeration<ThisType>("ThisType",
                                   {{"WEAPON", ThisType::WEAPON}, {"VEHICLE", ThisType::VEHICLE}});
    using H = ShowCaseWeaponHandler;
    registry.type<H>("ShowCaseWeaponHandler")
        .field("rotationSpeed", &H::rotationSpeed)
        .field("transformToRotate", &H::transformToRotate)
        .field("standardRotation", &H::standardRotation)
        .field("fingerRotSpeed", &H::fingerRotSpeed)
        .field("bandageTimer", &H::bandageTimer)
        .field("theType", &H::theType);
}

void registerArsenal(ComponentRegistry& registry) {
    registry.type<ArsenalCell>("ArsenalCell")
        .field("progressBar", &ArsenalCell::progressBar)
        .field("incProgressBar", &ArsenalCell::incProgressBar)
        .field("text", &ArsenalCell::text);
    registry.type<ArsenalFeaturesPanel>("ArsenalFeaturesPanel")
        .field("arsenalCells", &ArsenalFeaturesPanel::arsenalCells)
        .field("gunName", &ArsenalFeaturesPanel::gunName)
        .method("initCells", &ArsenalFeaturesPanel::initCells)
        .method("gunChanged", &ArsenalFeaturesPanel::gunChanged);
    using P = ArsenalScrollPanel;
    registry.type<P>("ArsenalScrollPanel")
        .field("currentSelectedCellKey", &P::currentSelectedCellKey)
        .field("myFeaturesPanel", &P::myFeaturesPanel)
        .field("myArsenalMenu", &P::myArsenalMenu)
        .field("weaponButtons", &P::weaponButtons)
        .field("ownedButtons", &P::ownedButtons)
        .field("selectedBoxes", &P::selectedBoxes)
        .field("weaponShowCase", &P::weaponShowCase)
        .method("ScrollButtonPressed", &P::ScrollButtonPressed)
        .method("ChangeSelectedGun", &P::ChangeSelectedGun)
        .method("changeSelectedGun", [](P& panel, std::string key) { panel.changeSelectedGun(key); });
    using R = WeaponsHowCaseUIRotator;
    registry.type<R>("WeaponsHowCaseUIRotator")
        .field("currentButtonIndex", &R::currentButtonIndex)
        .field("currentB", &R::currentB)
        .field("scrollPanel", &R::scrollPanel)
        .field("activeWArsenal", &R::activeWArsenal)
        .method("gunIndexChanged", &R::gunIndexChanged)
        .method("GetArsenalLastWeaponName", &R::GetArsenalLastWeaponName)
        .method("GetSetArsenalLastWeaponName", &R::GetSetArsenalLastWeaponName);
    using S = GunStatusMenuUI;
    registry.type<S>("GunStatusMenuUI")
        .field("equippedWeaponKey", &S::equippedWeaponKey)
        .field("allSliders", &S::allSliders)
        .field("allTexts", &S::allTexts)
        .field("weaponName", &S::weaponName)
        .field("maxDamageValue", &S::maxDamageValue)
        .field("maxStabilityValue", &S::maxStabilityValue)
        .field("maxZoomValue", &S::maxZoomValue)
        .field("maxClipSizeValue", &S::maxClipSizeValue)
        .field("maxRangeValue", &S::maxRangeValue)
        .field("maxReloadValue", &S::maxReloadValue);
    using A = Arsenalmenu;
    registry.type<A>("Arsenalmenu")
        .base<engine::ui::MenuScreen>()
        .field("equip", &A::equip)
        .field("equipped", &A::equipped)
        .field("moneyButton", &A::moneyButton)
        .field("goldButton", &A::goldButton)
        .field("mixButton", &A::mixButton)
        .field("mixMoneyButton", &A::mixMoneyButton)
        .field("mixGoldButton", &A::mixGoldButton)
        .field("arsenalScrollPanel", &A::arsenalScrollPanel)
        .field("showCase", &A::showCase)
        .field("moneyText", &A::moneyText)
        .field("goldText", &A::goldText)
        .field("mixMoneyText", &A::mixMoneyText)
        .field("mixGoldText", &A::mixGoldText)
        .field("confirmWindow", &A::confirmWindow)
        .field("confirmYesButton", &A::confirmYesButton)
        .field("confirmNoButton", &A::confirmNoButton)
        .field("confirmWindowText", &A::confirmWindowText)
        .method("weaponSelectionChanged", &A::weaponSelectionChanged)
        .method("buyWithMoney", &A::buyWithMoney)
        .method("buyWithGold", &A::buyWithGold)
        .method("buyButtonPressed", &A::buyButtonPressed)
        .method("equipButtonPressed", &A::equipButtonPressed)
        .method("hideConfirmWindow", &A::hideConfirmWindow)
        .method("selectedKey", &A::selectedKey);
}

void registerGarage(ComponentRegistry& registry) {
    registry.type<VehicleCell>("VehicleCell")
        .field("progressBar", &VehicleCell::progressBar)
        .field("text", &VehicleCell::text);
    using F = VehicleMenuFeaturesPanel;
    registry.type<F>("VehicleMenuFeaturesPanel")
        .field("vehicleAttributes", &F::vehicleAttributes)
        .field("vehicleName", &F::vehicleName)
        .field("healthNumber", &F::healthNumber)
        .field("currentlySelectedVehicleKey", &F::currentlySelectedVehicleKey)
        .method("initCarBars", &F::initCarBars)
        .method("initCarTexts", &F::initCarTexts)
        .method("setCarValues", &F::setCarValues);
    using L = VehiclesMenuGarageScrollPanelButtons;
    registry.type<L>("VehiclesMenuGarageScrollPanelButtons")
        .field("carButtons", &L::carButtons)
        .field("ownedButtons", &L::ownedButtons)
        .field("currentSelectedIndex", &L::currentSelectedIndex)
        .field("currentSelectedCarKey", &L::currentSelectedCarKey)
        .field("featuresPanel", &L::featuresPanel)
        .field("garageMenu", &L::garageMenu)
        .field("vehicleTxts", &L::vehicleTxts)
        .field("scrollRectRef", &L::scrollRectRef)
        .field("showCase", &L::showCase)
        .field("canResetPos", &L::canResetPos)
        .method("carButtonPressed", &L::carButtonPressed)
        .method("changeSelectedCar",
                [](L& list, std::string key, int buttonNumber) { list.changeSelectedCar(key, buttonNumber); })
        .method("CreateVehicleStrings", &L::CreateVehicleStrings);
    using V = VehicleShowcaseUIRotator;
    registry.type<V>("VehicleShowcaseUIRotator")
        .field("currentButtonIndex", &V::currentButtonIndex)
        .field("currentB", &V::currentB)
        .field("alreadyFirstTime", &V::alreadyFirstTime)
        .field("scrollPanel", &V::scrollPanel)
        .method("VehicleIndexChanged", &V::VehicleIndexChanged)
        .method("GetSetGarageLastVehicleName", &V::GetSetGarageLastVehicleName);
    using G = VehiclesMenuGarage;
    registry.type<G>("VehiclesMenuGarage")
        .base<engine::ui::MenuScreen>()
        .field("equip", &G::equip)
        .field("equipped", &G::equipped)
        .field("moneyButton", &G::moneyButton)
        .field("goldButton", &G::goldButton)
        .field("mixButton", &G::mixButton)
        .field("mixMoneyButton", &G::mixMoneyButton)
        .field("mixGoldButton", &G::mixGoldButton)
        .field("garagePanel", &G::garagePanel)
        .field("moneyText", &G::moneyText)
        .field("goldText", &G::goldText)
        .field("mixMoneyText", &G::mixMoneyText)
        .field("mixGoldText", &G::mixGoldText)
        .field("vehicleShowcase", &G::vehicleShowcase)
        .field("scrollRefRect", &G::scrollRefRect)
        .method("carSelectionChanged", &G::carSelectionChanged)
        .method("buyButtonPressed", &G::buyButtonPressed)
        .method("buyWithgoldPressed", &G::buyWithgoldPressed)
        .method("equipButtonPressed", &G::equipButtonPressed)
        .method("selectedKey", &G::selectedKey);
    registry.type<VehicleRpairMenu>("VehicleRpairMenu")
        .base<engine::ui::MenuScreen>()
        .field("moneyText", &VehicleRpairMenu::moneyText)
        .field("noNeedRepairGr", &VehicleRpairMenu::noNeedRepairGr)
        .field("repairButton", &VehicleRpairMenu::repairButton)
        .method("repairButtonPressed", &VehicleRpairMenu::repairButtonPressed);
}

void registerUpgrades(ComponentRegistry& registry) {
    using C = UpgradesMenuUICell;
    registry.type<C>("UpgradesMenuUICell")
        .field("original", &C::original)
        .field("upgraded", &C::upgraded)
        .field("originalBar", &C::originalBar)
        .field("upgradedBar", &C::upgradedBar)
        .field("increasedUpperArrow", &C::increasedUpperArrow)
        .field("isMaxmimised", &C::isMaxmimised)
        .method("setUpgradesActive", &C::setUpgradesActive);
    using F = UpgradesMenuFeaturesPanelUI;
    registry.type<F>("UpgradesMenuFeaturesPanelUI")
        .field("maxDamageValue", &F::maxDamageValue)
        .field("maxStabilityValue", &F::maxStabilityValue)
        .field("maxZoomValue", &F::maxZoomValue)
        .field("maxClipSizeValue", &F::maxClipSizeValue)
        .field("maxRangeValue", &F::maxRangeValue)
        .field("maxReloadValue", &F::maxReloadValue)
        .field("tweenDuration", &F::tweenDuration)
        .field("nameOfGun", &F::nameOfGun)
        .field("cells", &F::cells)
        .method("initOriginalValues", &F::initOriginalValues)
        .method("ChangeUpgradeValues", [](F& panel, int part) {
            panel.ChangeUpgradeValues(static_cast<Utilities::UpgradeType>(part));
        });
    using B = UpgradesMenuButtonsPanelUI;
    registry.type<B>("UpgradesMenuButtonsPanelUI")
        .field("upgradeLevelText", &B::upgradeLevelText)
        .field("moneyForUpgrade", &B::moneyForUpgrade)
        .field("mixMoneyForUpgrade", &B::mixMoneyForUpgrade)
        .field("mixGoldForUpgrade", &B::mixGoldForUpgrade)
        .field("maximisedButton", &B::maximisedButton)
        .field("moneyButton", &B::moneyButton)
        .field("mixMoneyGoldButton", &B::mixMoneyGoldButton)
        .field("mixMoneyButton", &B::mixMoneyButton)
        .field("mixGoldButton", &B::mixGoldButton)
        .field("allUpgradeButtons", &B::allUpgradeButtons)
        .field("myFeaturesPanel", &B::myFeaturesPanel)
        .field("myRequirementsPanel", &B::myRequirementsPanel)
        .field("currentSelectedUpgradeNumber", &B::currentSelectedUpgradeNumber)
        .method("upgradeButtonClicked", &B::upgradeButtonClicked)
        .method("buyButtonPressed", &B::buyButtonPressed)
        .method("buyMoneyPressed", &B::buyMoneyPressed)
        .method("buyGoldPressed", &B::buyGoldPressed)
        .method("setMoney", &B::setMoney)
        .method("setAllTexts", &B::setAllTexts);
    using Q = UpgradesMenuRequirementsPanel;
    registry.type<Q>("UpgradesMenuRequirementsPanel")
        .field("requirementsCells", &Q::requirementsCells)
        .field("bgImage", &Q::bgImage)
        .field("mainPanel", &Q::mainPanel)
        .method("Init", &Q::Init)
        .method("AreRequirementsMet", &Q::AreRequirementsMet);
    registry.type<StatusmenuUpgrades>("StatusmenuUpgrades")
        .base<engine::ui::MenuScreen>()
        .field("panel", &StatusmenuUpgrades::panel)
        .method("displayReqPanel", &StatusmenuUpgrades::displayReqPanel)
        .method("unDisplayReqPanel", &StatusmenuUpgrades::unDisplayReqPanel);
    using U = UpgradeShowcase;
    registry.type<U>("UpgradeShowcase")
        .field("rotationSpeed", &U::rotationSpeed)
        .field("repositionSpeed", &U::repositionSpeed)
        .field("xPos", &U::xPos)
        .field("yPos", &U::yPos)
        .field("zPos", &U::zPos)
        .field("xRot", &U::xRot)
        .field("yRot", &U::yRot)
        .field("zRot", &U::zRot)
        .field("firstButton", &U::firstButton)
        .field("theObj", &U::theObj)
        .field("cameraObj", &U::cameraObj)
        .field("cityObj", &U::cityObj)
        .field("statusWeapons", &U::statusWeapons)
        .field("READY", &U::READY)
        .field("alreadySet", &U::alreadySet)
        .field("currentUpgSelected", &U::currentUpgSelected)
        .field("upgradeMenu", &U::upgradeMenu)
        .field("currentB", &U::currentB)
        .method("EnteringThisMenu", &U::EnteringThisMenu)
        .method("ResetCameraSettings", &U::ResetCameraSettings)
        .method("SetCorrectPieceData", &U::SetCorrectPieceData)
        .method("EquippedSniperID", &U::EquippedSniperID)
        .method("UpgradeNumber", &U::UpgradeNumber)
        .method("UpgradeToBlendNumber", &U::UpgradeToBlendNumber)
        .method("UpgradeName", &U::UpgradeName)
        .method("canRotateWeapon", [](U&) { return UpgradeShowcase::canRotateWeapon; });
}

void addArsenal(ComponentRegistry& registry) {
    registerMenusComponents(registry);
    registerShared(registry);
    registerArsenal(registry);
    registerGarage(registry);
    registerUpgrades(registry);
}

}  // namespace

void registerArsenalComponents(ComponentRegistry& registry) {
    registry.include(&addArsenal);
}

}  // namespace game
