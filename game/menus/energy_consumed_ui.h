#pragma once

#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/menu_screen.h"
#include "engine/ui/text.h"

namespace game {

class InfoPopUp;

/// The energy popup of the main menu, shown when a mission cannot be started for lack of energy: the
/// energy the mission needs, the time to the next energy point, a rewarded ad for one point and a
/// refill for 5 gold.
class EnergyConsumedUI : public engine::ui::MenuScreen {
public:
    /// The gold a full refill costs.
    static constexpr int kRefillGold = 5;

    engine::Ref<engine::ui::Text> timer;
    engine::Ref<engine::ui::Text> energyRequired;
    engine::Ref<engine::ui::Button> backButton;
    engine::Ref<engine::ui::Button> watchVideoButton;
    engine::Ref<engine::ui::Button> buyEnergyButton;
    /// The info popup the answers are shown on; the scene's first one when not set.
    engine::Ref<InfoPopUp> infoPop;

    std::unique_ptr<engine::Component> clone() const override { return engine::Component::clone(); }

    void backButtonPressed();
    /// One energy point for a rewarded ad, granted as soon as the ad starts.
    void watchVideoButtonPressed();
    /// Fills the energy for 5 gold.
    void buyEnergyPressed();

protected:
    void awake() override;
    void update() override;
    void onShow() override;
    void onHide() override;

    /// What `energyRequired` shows for the selected mission.
    virtual std::string requiredEnergyText() const;
    /// The selected mission's energy requirement as text; empty when it has none.
    static std::string selectedMissionEnergy();

private:
    InfoPopUp* popup() const;
    void refreshTimer();
};

}  // namespace game
