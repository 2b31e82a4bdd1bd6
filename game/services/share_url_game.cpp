/*
 * Passes the invitation text to the hub's sharing handler and deactivates the popup's object.
 */
#include "game/services/share_url_game.h"

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/sdk/services.h"
#include "game/services/game_factory.h"
#include "game/services/sharing_handler.h"

namespace game {

void ShareUrlGame::Share() {
    QuorvanePackage::GameFactory* hub = QuorvanePackage::GameFactory::Instance();
    // Without a hub or its sharing handler nothing is shared, but the popup still closes.
    if (hub != nullptr && hub->SharingHandler() != nullptr) {
        hub->SharingHandler()->ShowSharingDialogue(
            kTitle, kInvitation + engine::sdk::Services::settings().link("storePage"), std::nullopt);
    }
    gameObject().setActive(false);
}

void ShareUrlGame::Cancle() {
    gameObject().setActive(false);
}

}  // namespace game
