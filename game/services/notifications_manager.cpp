/*
 * Sits between the game and the platform's notification service, adding the player's on/off
 * option. The option is read afresh at each scheduling call, so a change counts from the next call
 * on. It guards scheduling alone: starting the service, cancelling and dismissing work whatever
 * its value, and switching it off does not by itself withdraw what was scheduled before.
 */
#include "game/services/notifications_manager.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/preferences.h"
#include "engine/sdk/notification_service.h"
#include "engine/sdk/services.h"

namespace game {

void NotificationsManager::Initialise() {
    engine::sdk::Services::notifications().initialize();
}

int NotificationsManager::SendNotification(const std::string& title, const std::string& body,
                                           engine::SystemTime deliveryTime, int badgeNumber, bool reschedule,
                                           const std::string& channel, const std::string& smallIcon,
                                           const std::string& largeIcon) {
    if (!notificationsAllowed()) {
        engine::Log::info(fmt::format("Notifications are off; \"{}\" was not scheduled", title));
        // Callers that keep the id must treat 0 as nothing scheduled.
        return 0;
    }
    engine::sdk::Notification notification;
    notification.title = title;
    notification.body = body;
    notification.deliveryTime = deliveryTime;
    notification.badgeNumber = badgeNumber;
    notification.reschedule = reschedule;
    notification.channel = channel;
    notification.smallIcon = smallIcon;
    notification.largeIcon = largeIcon;
    return engine::sdk::Services::notifications().schedule(notification);
}

void NotificationsManager::CancelAllNotifications() {
    engine::sdk::Services::notifications().cancelAll();
}

void NotificationsManager::DismissAllNotifications() {
    engine::sdk::Services::notifications().dismissAll();
}

bool NotificationsManager::notificationsAllowed() {
    // The default of 1 means a player who never touched the option gets notifications; any stored
    // value other than 0 also counts as on.
    return engine::io::Preferences::shared().getInt(kOptionKey, 1) != 0;
}

}  // namespace game
