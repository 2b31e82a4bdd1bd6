#pragma once

#include <string>

#include "engine/core/clock.h"
#include "engine/core/component.h"

namespace game {

/// The game's local notifications (the energy-full reminder). Scheduling honours the player's
/// notifications option, the stored preference "notifs" (0 is off).
class NotificationsManager : public engine::Component {
public:
    /// The stored preference of the notifications option.
    static constexpr const char* kOptionKey = "notifs";

    /// Starts the notifications service; one that came due while the game was closed is delivered now.
    void Initialise();
    /// Schedules a notification and returns its id; 0, scheduling nothing, while notifications are off.
    int SendNotification(const std::string& title, const std::string& body, engine::SystemTime deliveryTime,
                         int badgeNumber, bool reschedule = false, const std::string& channel = {},
                         const std::string& smallIcon = {}, const std::string& largeIcon = {});
    /// Cancels every notification not yet delivered.
    void CancelAllNotifications();
    /// Removes every delivered notification from view.
    void DismissAllNotifications();

    /// Whether the player's option lets notifications be scheduled.
    static bool notificationsAllowed();
};

}  // namespace game
