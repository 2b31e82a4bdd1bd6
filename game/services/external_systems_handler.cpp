/*
 * Looks up the notifications manager on its own object at awake and offers a connectivity probe
 * that writes to the log.
 */
#include "game/services/external_systems_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/sdk/connectivity_check.h"
#include "engine/sdk/services.h"

namespace game {

void ExternalSystemsHandler::awake() {
    m_notificationsManager = gameObject().getComponent<NotificationsManager>();
}

void ExternalSystemsHandler::checkAndShowInternetPopup() {
    // The callback captures nothing, so a late answer does not depend on this object.
    engine::sdk::Services::connectivity().probe([](bool connected) {
        engine::Log::info(connected ? "Internet connection: online" : "Internet connection: offline");
    });
}

}  // namespace game
