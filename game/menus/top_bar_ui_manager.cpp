/*
 * Refreshes the top bar by polling: each update reads energy, level, gold and money from the
 * controller and writes them out, so no change has to be announced. Without a registered
 * controller the bar keeps its last contents.
 */
#include "game/menus/top_bar_ui_manager.h"

#include <algorithm>
#include <string>

#include "engine/sdk/browser.h"
#include "engine/sdk/services.h"
#include "game/data/utilities.h"
#include "game/menus/menu_objects.h"
#include "game/progression/global_energy_handler.h"
#include "game/progression/global_game_controller.h"

namespace game {

void TopBarUiManager::update() {
    const GlobalGameController* controller = GlobalGameController::registered();
    if (controller == nullptr) {
        return;
    }
    const int energy = controller->getCurrentEnergy();
    for (std::size_t i = 0; i < energyBars.size(); ++i) {
        if (engine::GameObject* bar = energyBars[i].get()) {
            // Segment i is lit while i is below the energy: with 3 points, segments 0, 1 and 2 are
            // on.
            bar->setActive(static_cast<int>(i) < energy);
        }
    }
    using menu_objects::setText;
    setText(levelNumber, "LV." + std::to_string(controller->getCurrentLevel()));
    if (engine::ui::Image* progress = levelProgressBar.get()) {
        progress->setFillAmount(controller->getLevelProgress());
    }
    setText(goldLabel, menu_objects::groupedWhole(controller->getGold()));
    setText(moneyLabel, menu_objects::groupedWhole(controller->getMoney()));
    setText(energyCount, std::to_string(energy) + "/" + std::to_string(GlobalGameController::kMaxEnergy));
    // Energy above the maximum also counts as full. Below it, a missing energy handler leaves the
    // timer text as it was.
    if (energy >= GlobalGameController::kMaxEnergy) {
        setText(energyTimer, "FULL");
    } else if (const GlobalEnergyHandler* handler = GlobalEnergyHandler::registered()) {
        // Held at zero so that an overdue point never shows a negative time.
        const double left = std::max(0.0, handler->timeLeftForEnergyGiving());
        setText(energyTimer, Utilities::FloatToTime(static_cast<float>(left), "#00:00"));
    }
}

void TopBarUiManager::RateButtonPressed() {
    const std::string page = engine::sdk::Services::settings().link("storePage");
    // Without a configured store link the press does nothing.
    if (!page.empty()) {
        engine::sdk::Services::browser().open(page);
    }
}

}  // namespace game
