#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/data/utilities.h"

namespace game {

class UpgradesMenuFeaturesPanelUI;
class UpgradesMenuRequirementsPanel;
class WeaponState;

/// The upgrade screen's six part buttons and its price area: the next level of the selected part of
/// the equipped rifle, bought with money, or with money or gold where that level has a gold price.
class UpgradesMenuButtonsPanelUI : public engine::Component {
public:
    ENGINE_CLONEABLE(UpgradesMenuButtonsPanelUI)

    /// The parts' upgrade codes, in button order: Muzzle, Ammo, Body, Grip, Scope, Clip.
    static constexpr std::array<std::string_view, 6> keyArray = {"bu", "au", "su", "pu", "sc", "cu"};

    /// "Lvl " and the level, one per part.
    std::vector<engine::Ref<engine::ui::Text>> upgradeLevelText;
    engine::Ref<engine::ui::Text> moneyForUpgrade;
    engine::Ref<engine::ui::Text> mixMoneyForUpgrade;
    engine::Ref<engine::ui::Text> mixGoldForUpgrade;
    // The price area: exactly one of the three is shown.
    engine::Ref<engine::GameObject> maximisedButton;
    engine::Ref<engine::ui::Button> moneyButton;
    engine::Ref<engine::GameObject> mixMoneyGoldButton;
    /// The mixed offer's two buttons.
    engine::Ref<engine::ui::Button> mixMoneyButton;
    engine::Ref<engine::ui::Button> mixGoldButton;
    /// The six part buttons, in the order of keyArray.
    std::vector<engine::Ref<engine::ui::Button>> allUpgradeButtons;
    engine::Ref<UpgradesMenuFeaturesPanelUI> myFeaturesPanel;
    engine::Ref<UpgradesMenuRequirementsPanel> myRequirementsPanel;
    int currentSelectedUpgradeNumber = 0;

    /// The equipped rifle's upgrade state (the game-wide controller's); null before the data is loaded.
    WeaponState* myCurrentWeaponState() const;
    /// The selected part.
    Utilities::UpgradeType selectedType() const;

    /// Selects the part of a button.
    void upgradeButtonClicked(int button);
    /// Buys the next level with money (the money offer).
    void buyButtonPressed();
    /// Buys the next level with money (the mixed offer).
    void buyMoneyPressed();
    /// Buys the next level with gold (the mixed offer).
    void buyGoldPressed();
    /// Shows the price area of the selected part's next level, or the maximised mark.
    void setMoney();
    /// Writes every part's level.
    void setAllTexts();
    /// Shows the bought level on the rifle's model.
    void doVisualUpgrade();

protected:
    void awake() override;
    void onEnable() override;
    void update() override;

private:
    enum class Currency { Money, Gold };
    void buy(Currency currency);
};

}  // namespace game
