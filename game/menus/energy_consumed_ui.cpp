/*
 * Runs the popup that offers ways out of missing energy. Showing it writes the requirement once,
 * while the countdown is recomputed on every update from the energy store and the energy handler.
 * The buttons lead to hiding it, to a rewarded ad whose answer comes back through a callback, or
 * to a refill paid in gold; answers that need words go to an InfoPopUp. Hiding it by any of these
 * ways ends in onHide, which has the mission button's manager update itself.
 */
#include "game/menus/energy_consumed_ui.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/data/global_data_handler.h"
#include "game/data/utilities.h"
#include "game/menus/info_pop_up.h"
#include "game/menus/selected_button_manager.h"
#include "game/progression/global_energy_handler.h"
#include "game/progression/global_game_controller.h"
#include "game/services/ad_rewards.h"

namespace game {

namespace {

/// The answer's heading when the ad started and the point was granted.
constexpr std::string_view kEarnedHeading = "GOOD";

}  // namespace

// Wires the three buttons through one table. Each handler holds a Ref to the popup and does
// nothing once the popup is gone.
void EnergyConsumedUI::awake() {
    const engine::Ref<EnergyConsumedUI> self(this);
    const std::pair<engine::Ref<engine::ui::Button>, void (EnergyConsumedUI::*)()> buttons[] = {
        {backButton, &EnergyConsumedUI::backButtonPressed},
        {watchVideoButton, &EnergyConsumedUI::watchVideoButtonPressed},
        {buyEnergyButton, &EnergyConsumedUI::buyEnergyPressed},
    };
    for (const auto& [button, handler] : buttons) {
        if (engine::ui::Button* b = button.get()) {
            b->onClick.add([self, handler = handler] {
                if (EnergyConsumedUI* popup = self.get()) {
                    (popup->*handler)();
                }
            });
        }
    }
}

// No controller, no selected level and a level without an energy requirement all give the same
// empty text.
std::string EnergyConsumedUI::selectedMissionEnergy() {
    const GlobalGameController* controller = GlobalGameController::registered();
    if (controller == nullptr || !controller->selectedLevel) {
        return "";
    }
    const std::optional<std::int32_t> energy = controller->selectedLevel->Requirements().reqEnergy;
    return energy ? std::to_string(*energy) : "";
}

// A requirement of 3 reads "3 REQUIRED". It is virtual, so a derived popup can word the line
// differently while onShow stays the same.
std::string EnergyConsumedUI::requiredEnergyText() const {
    return selectedMissionEnergy() + " REQUIRED";
}

void EnergyConsumedUI::onShow() {
    if (engine::ui::Text* text = energyRequired.get()) {
        text->setText(requiredEnergyText());
    }
    refreshTimer();
}

// The energy may have changed while the popup was open, so what depends on it is updated now.
void EnergyConsumedUI::onHide() {
    if (SelectedButtonManager* manager = SelectedButtonManager::Instance()) {
        manager->ManualUpdate();
    }
}

void EnergyConsumedUI::update() {
    refreshTimer();
}

// Tolerates a missing store or handler: without a store the energy counts as not full, and without
// a handler the time left stays 0.
void EnergyConsumedUI::refreshTimer() {
    engine::ui::Text* text = timer.get();
    if (text == nullptr) {
        return;
    }
    const GlobalDataHandler* store = GlobalDataHandler::registered();
    // Full means 10 points or more; at 9 the countdown still shows, at 10 the timer is hidden.
    const bool full = store != nullptr && store->GetCurrentEnergy() > 9;
    double seconds = 0.0;
    if (!full) {
        if (const GlobalEnergyHandler* energy = GlobalEnergyHandler::registered()) {
            // A point that is due shows 00:00 until the next check grants it.
            seconds = std::max(0.0, energy->timeLeftForEnergyGiving());
        }
    }
    text->gameObject().setActive(!full);
    text->setText(Utilities::FloatToTime(static_cast<float>(seconds), "#00:00"));
}

// Searches the scene on each call when no popup is set, and can still return nullptr, so callers
// test the result.
InfoPopUp* EnergyConsumedUI::popup() const {
    if (InfoPopUp* set = infoPop.get()) {
        return set;
    }
    return engine::Engine::current().findObjectOfType<InfoPopUp>(true);
}

void EnergyConsumedUI::backButtonPressed() {
    hide();
}

// The answer may arrive after this popup has been destroyed, hence the Ref and the test inside the
// callback.
void EnergyConsumedUI::watchVideoButtonPressed() {
    const engine::Ref<EnergyConsumedUI> self(this);
    // The heading is the only sign of success the callback gets, so kEarnedHeading must stay equal
    // to the heading AdRewards sends with a granted point.
    AdRewards::EnergyForAd([self](const std::string& heading, const std::string& message) {
        EnergyConsumedUI* popup = self.get();
        if (popup == nullptr) {
            return;
        }
        // The point is granted as soon as the ad starts, and the popup gives way to the answer; without
        // an ad it stays open behind the apology.
        if (heading == kEarnedHeading) {
            popup->hide();
        }
        if (InfoPopUp* info = popup->popup()) {
            info->initWithMessage(heading, message, {});
        }
    });
}

// The price is the same however much energy is left: the energy is set to kMaxEnergy and 5 gold
// are taken, passed as -5. With too little gold nothing changes and this popup stays open behind
// the message.
void EnergyConsumedUI::buyEnergyPressed() {
    GlobalGameController* controller = GlobalGameController::Instance();
    if (controller->isEnoughGold(kRefillGold)) {
        controller->forceSetEnergy(GlobalGameController::kMaxEnergy);
        controller->setGold(-kRefillGold);
        // The energy is there now: the popup has done its work.
        hide();
        return;
    }
    if (InfoPopUp* info = popup()) {
        info->initWithMessage("BUY GOLD", "You do not have enough gold for this transaction", {});
    }
}

}  // namespace game
