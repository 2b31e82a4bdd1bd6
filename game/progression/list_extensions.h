#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "game/progression/unlock_notification.h"
#include "game/progression/unlock_notification_observer.h"

namespace game {

/// Look-ups over the unlock handler's queue and registrations.
class ListExtensions {
public:
    using Notices = std::vector<std::shared_ptr<UnlockNotification>>;
    using Targets = std::vector<NotificationDeliveryTarget>;

    /// The first notice with the payload; null when there is none.
    static std::shared_ptr<UnlockNotification> GetNotificationWithPayload(const Notices& notices,
                                                                          std::string_view payload);
    /// The notices still due to the screen type (listed for it and not read by it), in queue order,
    /// each once.
    static Notices GetAllNotificationsOfTargetType(const Notices& notices, NotificationObserverType type);
    static bool DoesTargetExist(const Targets& targets, const IUnlockNotificationObserver* observer);
    static bool DoesTypeOfTargetExist(const std::vector<NotificationObserverType>& types,
                                      NotificationObserverType type);
    /// The registrations of the type, in registration order.
    static Targets GetListOfDeliveryTargets(const Targets& targets, NotificationObserverType type);
    /// Removes the first registration of the observer.
    static void RemoveTarget(Targets& targets, const IUnlockNotificationObserver* observer);
};

}  // namespace game
