/*
 * Registers three named actions with the input feed that drive the global game controller: pick a
 * mission by key, fit the rifle to it, load it. The pick has to come first, since the other two
 * work on the selected level.
 */
#include "hosts/headless/bot_actions.h"

#include <string>

#include "engine/automation/input_feed.h"
#include "game/data/global_data_handler.h"
#include "game/progression/global_game_controller.h"
#include "hosts/headless/bot.h"

namespace hosts {

void installBotActions() {
    using engine::automation::InputFeed;
    InputFeed::addAction("select", [](std::string_view levelKey) {
        game::GlobalGameController::Instance()->SetThisLevel(levelKey);
    });
    InputFeed::addAction("upgrade", [](std::string_view) {
        game::GlobalGameController& controller = *game::GlobalGameController::Instance();
        if (controller.selectedLevel) {
            Bot::chooseRifle(controller, *game::GlobalDataHandler::Instance(),
                             controller.selectedLevel->Requirements());
        }
        // Read after chooseRifle, which may have equipped another rifle; the levels go to that
        // one.
        if (controller.equippedWeaponState && controller.selectedLevel) {
            Bot::upgradeRifle(*controller.equippedWeaponState, controller.selectedLevel->Requirements());
        }
    });
    InputFeed::addAction("start", [](std::string_view) {
        game::GlobalGameController::Instance()->LoadCurrentlySelectedLevel();
    });
}

}  // namespace hosts
