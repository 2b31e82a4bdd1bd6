#pragma once

#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/text.h"

namespace game {

class ArsenalScrollPanel;
class WeaponsHowCaseUIRotator;

/// The arsenal ("Status Menu - Arsenal"): the seven rifles with their stats, bought with money or gold
/// after the main menu's confirmation, and equipped once owned.
class Arsenalmenu : public engine::ui::MenuScreen {
public:
    std::unique_ptr<engine::Component> clone() const override { return std::make_unique<Arsenalmenu>(*this); }

    /// The question every purchase asks first.
    static constexpr const char* kConfirmText = "Are you sure ?";

    // The action area: exactly one of the five is shown.
    engine::Ref<engine::ui::Button> equip;
    engine::Ref<engine::GameObject> equipped;
    engine::Ref<engine::ui::Button> moneyButton;
    engine::Ref<engine::ui::Button> goldButton;
    /// The mixed offer, with a money and a gold button of its own.
    engine::Ref<engine::GameObject> mixButton;
    engine::Ref<engine::ui::Button> mixMoneyButton;
    engine::Ref<engine::ui::Button> mixGoldButton;
    engine::Ref<ArsenalScrollPanel> arsenalScrollPanel;
    engine::Ref<WeaponsHowCaseUIRotator> showCase;
    engine::Ref<engine::ui::Text> moneyText;
    engine::Ref<engine::ui::Text> goldText;
    engine::Ref<engine::ui::Text> mixMoneyText;
    engine::Ref<engine::ui::Text> mixGoldText;

    /// Shows the action area for a rifle: equip controls when owned, else its price offer.
    void weaponSelectionChanged(const std::string& key);
    /// Asks, then buys the selected rifle with money.
    void buyWithMoney();
    /// Asks, then buys the selected rifle with gold.
    void buyWithGold();
    /// Asks, then buys the selected rifle with money (the generic buy button).
    void buyButtonPressed();
    /// Equips the selected rifle.
    void equipButtonPressed();
    /// The selected rifle's key.
    std::string selectedKey() const;

protected:
    void awake() override;
    void onShow() override;

private:
    enum class Currency { Money, Gold };
    void askToBuy(Currency currency, const char* category, const char* action);
    void buy(Currency currency, const char* category, const char* action);
};

}  // namespace game
