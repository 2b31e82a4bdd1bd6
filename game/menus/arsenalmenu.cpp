/*
 * Shows what can be done with the selected rifle and carries out the purchase or the equipping.
 * weaponSelectionChanged picks the visible controls from ownership and the two prices. A buy
 * button goes through askToBuy, which only puts the question; the yes action then runs buy, which
 * checks ownership and funds, charges, hands over the rifle and refreshes the screen. The selected
 * key lives in ArsenalScrollPanel, and the purchase calls back into that panel, which in turn
 * calls weaponSelectionChanged again.
 */
#include "game/menus/arsenalmenu.h"

#include <utility>

#include "game/data/global_data_handler.h"
#include "game/menus/arsenal_scroll_panel.h"
#include "game/menus/confirm_prompt.h"
#include "game/menus/menu_reports.h"
#include "game/progression/global_game_controller.h"

namespace game {

namespace {

// Both overloads ignore null, so a scene may leave out any of the controls.
void setShown(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->setActive(shown);
    }
}

void setShown(engine::ui::Button* button, bool shown) {
    if (button != nullptr) {
        button->gameObject().setActive(shown);
    }
}

void write(engine::ui::Text* text, int value) {
    if (text != nullptr) {
        text->setText(std::to_string(value));
    }
}

}  // namespace

void Arsenalmenu::awake() {
    const engine::Ref<Arsenalmenu> self(this);
    // The gold button of the mixed offer shares its handler with the plain one, while the mixed
    // money button has its own, which differs only in the category it reports.
    const std::pair<engine::Ref<engine::ui::Button>, void (Arsenalmenu::*)()> buttons[] = {
        {equip, &Arsenalmenu::equipButtonPressed},  {moneyButton, &Arsenalmenu::buyWithMoney},
        {goldButton, &Arsenalmenu::buyWithGold},    {mixMoneyButton, &Arsenalmenu::buyButtonPressed},
        {mixGoldButton, &Arsenalmenu::buyWithGold},
    };
    for (const auto& [button, handler] : buttons) {
        if (engine::ui::Button* b = button.get()) {
            // The init-capture copies the member pointer under a plain name, as a C++17 lambda
            // cannot capture a structured binding directly.
            b->onClick.add([self, handler = handler] {
                if (Arsenalmenu* menu = self.get()) {
                    (menu->*handler)();
                }
            });
        }
    }
}

void Arsenalmenu::onShow() {
    weaponSelectionChanged(ArsenalScrollPanel::kFirstWeapon);
}

// Without a panel the first rifle counts as selected, the same one onShow starts with.
std::string Arsenalmenu::selectedKey() const {
    const ArsenalScrollPanel* panel = arsenalScrollPanel.get();
    return panel != nullptr ? panel->currentSelectedCellKey : ArsenalScrollPanel::kFirstWeapon;
}

// Hides all five controls before choosing, so nothing of the previous rifle remains. A rifle that
// is not owned and has no model leaves the whole area empty.
void Arsenalmenu::weaponSelectionChanged(const std::string& key) {
    setShown(equip.get(), false);
    setShown(equipped.get(), false);
    setShown(moneyButton.get(), false);
    setShown(goldButton.get(), false);
    setShown(mixButton.get(), false);
    const GlobalGameController* controller = GlobalGameController::Instance();
    if (controller->isWeaponOwned(key)) {
        const bool isEquipped = key == controller->equippedWeaponKey;
        setShown(equipped.get(), isEquipped);
        setShown(equip.get(), !isEquipped);
        return;
    }
    const std::shared_ptr<WeaponModel> model = GlobalDataHandler::Instance()->getWeaponModelForKey(key);
    if (!model) {
        return;
    }
    // A price of 0 means the rifle is not offered in that currency. Price 5000 with goldPrice 20
    // shows the mixed offer, 0 with 20 the gold button, 5000 with 0 the money button; with both at
    // 0 the money button shows 0.
    if (model->goldPrice != 0 && model->price != 0) {
        setShown(mixButton.get(), true);
        write(mixMoneyText.get(), model->price);
        write(mixGoldText.get(), model->goldPrice);
    } else if (model->goldPrice != 0) {
        setShown(goldButton.get(), true);
        write(goldText.get(), model->goldPrice);
    } else {
        setShown(moneyButton.get(), true);
        write(moneyText.get(), model->price);
    }
}

void Arsenalmenu::buyWithMoney() {
    askToBuy(Currency::Money, "BuyMoneyPressed", "GunBuy");
}

void Arsenalmenu::buyButtonPressed() {
    askToBuy(Currency::Money, "BuyButtonPressed", "GunBuy");
}

void Arsenalmenu::buyWithGold() {
    askToBuy(Currency::Gold, "BuyWithGold", "GunKey");
}

// Without a prompt nothing is bought, as no purchase may skip the question. The category and
// action are captured as bare pointers and used only when yes is pressed, so callers must pass
// string literals or other text that lives that long.
void Arsenalmenu::askToBuy(Currency currency, const char* category, const char* action) {
    ConfirmPrompt* prompt = ConfirmPrompt::current();
    if (prompt == nullptr) {
        return;
    }
    const engine::Ref<Arsenalmenu> self(this);
    prompt->showConfirmPopup(kConfirmText, [self, currency, category, action] {
        if (Arsenalmenu* menu = self.get()) {
            menu->buy(currency, category, action);
        }
    });
}

// Runs when yes is pressed and reads the selected key at that moment, not when the question was
// put. The confirm window is closed at the end whether or not the purchase went through.
void Arsenalmenu::buy(Currency currency, const char* category, const char* action) {
    const std::string key = selectedKey();
    GlobalGameController* controller = GlobalGameController::Instance();
    const std::shared_ptr<WeaponModel> model = GlobalDataHandler::Instance()->getWeaponModelForKey(key);
    // An owned rifle is never charged again, whatever called for the purchase.
    if (model && !controller->isWeaponOwned(key)) {
        // A rifle without a gold price has no gold offer to take.
        const bool paid = currency == Currency::Money
                              ? controller->isEnoughMoneyFor(model->price)
                              : model->goldPrice != 0 && controller->isEnoughGold(model->goldPrice);
        // The setters are given a change and not a new balance: a price of 5000 is passed as
        // -5000.
        if (paid) {
            if (currency == Currency::Money) {
                controller->setMoney(-model->price);
            } else {
                controller->setGold(-model->goldPrice);
            }
            // Has to come before the refresh: weaponSelectionChanged asks isWeaponOwned, and in
            // the other order it would show the price again instead of the equip button.
            controller->buyWeapon(key);
            weaponSelectionChanged(key);
            // Repeats the action area's refresh and adds the stats and the badges; the call above
            // covers a screen without a panel.
            if (ArsenalScrollPanel* panel = arsenalScrollPanel.get()) {
                panel->changeSelectedGun(key);
            }
            MenuReports::playMoneySound();
            MenuReports::reportEvent(category, action, model->nameOfGun);
        }
    }
    if (ConfirmPrompt* prompt = ConfirmPrompt::current()) {
        prompt->hideConfirmWindow();
    }
}

// Refreshes with the key the controller holds after the call, so the area shows what is really
// equipped.
void Arsenalmenu::equipButtonPressed() {
    GlobalGameController* controller = GlobalGameController::Instance();
    controller->equipThisWeapon(selectedKey());
    weaponSelectionChanged(controller->equippedWeaponKey);
}

}  // namespace game
