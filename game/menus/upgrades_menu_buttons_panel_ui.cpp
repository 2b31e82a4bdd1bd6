/*
 * Runs the part buttons and purchase offers of the upgrades window. A click on a part stores its
 * number, and that number drives the prices shown, the features panel and the part the showcase
 * camera frames. The buy buttons all end in buy, which looks up the next level, checks and charges
 * the balance, saves the weapon's state and then refreshes every display that depends on it. Panel
 * and showcase refer to each other: the panel registers itself there and keeps the selected button
 * in currentB, while the showcase reads the selection back.
 */
#include "game/menus/upgrades_menu_buttons_panel_ui.h"

#include <cmath>
#include <utility>

#include "game/data/weapon_state.h"
#include "game/menus/menu_reports.h"
#include "game/menus/stat_formats.h"
#include "game/menus/statusmenu_upgrades.h"
#include "game/menus/upgrade_showcase.h"
#include "game/menus/upgrades_menu_features_panel_ui.h"
#include "game/menus/upgrades_menu_requirements_panel.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

void setText(engine::ui::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->setText(value);
    }
}

}  // namespace

WeaponState* UpgradesMenuButtonsPanelUI::myCurrentWeaponState() const {
    GlobalGameController* controller = GlobalGameController::Instance();
    WeaponState* state = controller->equippedWeaponState ? &*controller->equippedWeaponState : nullptr;
    // A state without a weapon model counts as none, so callers that get a state may use
    // myWeaponModel without checking it.
    return state != nullptr && state->myWeaponModel ? state : nullptr;
}

Utilities::UpgradeType UpgradesMenuButtonsPanelUI::selectedType() const {
    // The index is not checked here; upgradeButtonClicked lets only numbers within keyArray be
    // stored.
    return Utilities::getTypeOfUpgradeEnum(keyArray[static_cast<std::size_t>(currentSelectedUpgradeNumber)]);
}

void UpgradesMenuButtonsPanelUI::awake() {
    const engine::Ref<UpgradesMenuButtonsPanelUI> self(this);
    for (std::size_t i = 0; i < allUpgradeButtons.size(); ++i) {
        if (engine::ui::Button* button = allUpgradeButtons[i].get()) {
            const int number = static_cast<int>(i);
            // The number is captured by value, so each button keeps its own. The Ref turns a click
            // after the panel is gone into a no-op.
            button->onClick.add([self, number] {
                if (UpgradesMenuButtonsPanelUI* panel = self.get()) {
                    // The selection is stored and the showcase told before the features panel
                    // shows the values of the new part.
                    panel->upgradeButtonClicked(number);
                    if (UpgradesMenuFeaturesPanelUI* features = panel->myFeaturesPanel.get()) {
                        features->ChangeUpgradeValues(static_cast<Utilities::UpgradeType>(number));
                    }
                }
            });
        }
    }
    // Pairs each offer button with its handler so that one loop can wire them all; buttons that
    // are not set are skipped.
    const std::pair<engine::Ref<engine::ui::Button>, void (UpgradesMenuButtonsPanelUI::*)()> offers[] = {
        {moneyButton, &UpgradesMenuButtonsPanelUI::buyButtonPressed},
        {mixMoneyButton, &UpgradesMenuButtonsPanelUI::buyMoneyPressed},
        {mixGoldButton, &UpgradesMenuButtonsPanelUI::buyGoldPressed},
    };
    for (const auto& [button, handler] : offers) {
        if (engine::ui::Button* b = button.get()) {
            b->onClick.add([self, handler = handler] {
                if (UpgradesMenuButtonsPanelUI* panel = self.get()) {
                    (panel->*handler)();
                }
            });
        }
    }
}

void UpgradesMenuButtonsPanelUI::onEnable() {
    if (UpgradeShowcase* showcase = UpgradeShowcase::Instance()) {
        // Has to come before the click below, because the showcase finds the selected part through
        // upgradeMenu.
        showcase->upgradeMenu = this;
    }
    setMoney();
    setAllTexts();
    const UpgradeShowcase* showcase = UpgradeShowcase::Instance();
    if (engine::ui::Button* current = showcase != nullptr ? showcase->currentB.get() : nullptr) {
        // Goes through the button's own click handlers, so prices, features and camera are brought
        // up to date just as if the player had chosen the part.
        current->click();
    }
}

void UpgradesMenuButtonsPanelUI::update() {
    if (UpgradeShowcase* showcase = UpgradeShowcase::Instance()) {
        const std::size_t selected = static_cast<std::size_t>(currentSelectedUpgradeNumber);
        // A negative selection becomes a huge value in the cast above, so this one test rejects
        // both ends of the range.
        if (selected < allUpgradeButtons.size()) {
            showcase->currentB = allUpgradeButtons[selected];
        }
    }
}

void UpgradesMenuButtonsPanelUI::upgradeButtonClicked(int button) {
    if (button < 0 || button >= static_cast<int>(keyArray.size())) {
        return;
    }
    // Stored first, since setMoney and the showcase both read it.
    currentSelectedUpgradeNumber = button;
    setMoney();
    setAllTexts();
    if (UpgradeShowcase* showcase = UpgradeShowcase::Instance()) {
        showcase->SetCorrectPieceData();
    }
}

void UpgradesMenuButtonsPanelUI::setMoney() {
    const WeaponState* state = myCurrentWeaponState();
    if (state == nullptr) {
        return;
    }
    const Utilities::UpgradeType type = selectedType();
    const int level = state->getCurrentUpgradeState(type);
    auto show = [](engine::GameObject* object, bool shown) {
        if (object != nullptr) {
            object->setActive(shown);
        }
    };
    // All three offers are hidden first, so that exactly one of them is shown at the end.
    show(maximisedButton.get(), false);
    show(moneyButton ? &moneyButton->gameObject() : nullptr, false);
    show(mixMoneyGoldButton.get(), false);
    // The next level is the current one plus 1. At level 2 with two upgrades in the model, 2 < 3
    // holds, so there is no next level and the maximised sign appears.
    const std::shared_ptr<GenericUpgradeModel> next =
        state->myWeaponModel->howManyUpgradesOfThisType(type) < level + 1
            ? nullptr
            : state->myWeaponModel->getUpgradeModelForKey(type, level + 1);
    if (!next) {
        show(maximisedButton.get(), true);
        return;
    }
    // Any gold price brings up the double offer, where the player pays either the money or the
    // gold; otherwise only the money button shows.
    if (next->goldPrice != 0) {
        show(mixMoneyGoldButton.get(), true);
        setText(mixMoneyForUpgrade.get(), StatFormats::plain(next->price));
        setText(mixGoldForUpgrade.get(), std::to_string(next->goldPrice));
    } else {
        show(moneyButton ? &moneyButton->gameObject() : nullptr, true);
        setText(moneyForUpgrade.get(), StatFormats::plain(next->price));
    }
}

void UpgradesMenuButtonsPanelUI::setAllTexts() {
    const WeaponState* state = myCurrentWeaponState();
    if (state == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < upgradeLevelText.size() && i < keyArray.size(); ++i) {
        const int level = state->getCurrentUpgradeState(Utilities::getTypeOfUpgradeEnum(keyArray[i]));
        // Levels are stored from 0 and shown from 1, so a part never upgraded reads "Lvl 1".
        setText(upgradeLevelText[i].get(), "Lvl " + std::to_string(level + 1));
    }
}

void UpgradesMenuButtonsPanelUI::buyButtonPressed() {
    buy(Currency::Money);
}

// The money half of the double offer costs the same as the plain money button, so both take the
// same path.
void UpgradesMenuButtonsPanelUI::buyMoneyPressed() {
    buy(Currency::Money);
}

void UpgradesMenuButtonsPanelUI::buyGoldPressed() {
    buy(Currency::Gold);
}

void UpgradesMenuButtonsPanelUI::buy(Currency currency) {
    WeaponState* state = myCurrentWeaponState();
    if (state == nullptr) {
        return;
    }
    const Utilities::UpgradeType type = selectedType();
    const int level = state->getCurrentUpgradeState(type);
    // The same limit as in setMoney: a part at its last level is left alone and nothing is
    // charged.
    if (state->myWeaponModel->howManyUpgradesOfThisType(type) < level + 1) {
        return;
    }
    const std::shared_ptr<GenericUpgradeModel> next =
        state->myWeaponModel->getUpgradeModelForKey(type, level + 1);
    if (!next) {
        return;
    }
    GlobalGameController* controller = GlobalGameController::Instance();
    // A money price with a fraction is charged as the nearest whole amount.
    const auto money = static_cast<std::int32_t>(std::lround(next->price));
    // A level without a gold price has no gold offer to take.
    const bool paid = currency == Currency::Money
                          ? controller->isEnoughMoneyFor(money)
                          : next->goldPrice != 0 && controller->isEnoughGold(next->goldPrice);
    // The balance is checked before anything changes, so a refused purchase leaves both money and
    // weapon as they were.
    if (paid) {
        if (currency == Currency::Money) {
            controller->setMoney(-money);
        } else {
            controller->setGold(-next->goldPrice);
        }
        // The level goes up before the displays refresh, because setMoney and setAllTexts read it
        // from the state: the offer then shows the following level's price.
        state->setUpgradeState(type);
        state->saveUpgradeState();
        state->parseWeaponState();
        setMoney();
        setAllTexts();
        UpgradesMenuFeaturesPanelUI* features = myFeaturesPanel.get();
        if (features != nullptr) {
            features->initOriginalValues();
        }
        const UpgradesMenuRequirementsPanel* requirements = myRequirementsPanel.get();
        // The window's requirements display is refreshed only while that panel is actually
        // visible.
        if (requirements != nullptr && requirements->gameObject().activeInHierarchy()) {
            if (StatusmenuUpgrades* window = requirements->getComponentInParent<StatusmenuUpgrades>()) {
                window->displayReqPanel();
            }
        }
        if (features != nullptr) {
            features->ChangeUpgradeValues(type);
        }
        // Comes after the state has changed, as the showcase takes the new piece's number from the
        // weapon's level.
        doVisualUpgrade();
        MenuReports::playMoneySound();
    }
    // Also runs when the player could not pay, but not when there was no next level to buy.
    if (UpgradesMenuRequirementsPanel* requirements = myRequirementsPanel.get()) {
        requirements->Init();
    }
}

void UpgradesMenuButtonsPanelUI::doVisualUpgrade() {
    if (UpgradeShowcase* showcase = UpgradeShowcase::Instance()) {
        showcase->doAnUpgradeNinjaStyle();
    }
}

}  // namespace game
