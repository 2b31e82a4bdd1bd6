/*
 * Searches and filters the queue of notices and the list of registered observers. The functions
 * keep no state and work only on the vectors passed in. Filtered results keep the input order, and
 * only RemoveTarget changes its argument.
 */
#include "game/progression/list_extensions.h"

#include <algorithm>

namespace game {

std::shared_ptr<UnlockNotification> ListExtensions::GetNotificationWithPayload(const Notices& notices,
                                                                               std::string_view payload) {
    for (const auto& notice : notices) {
        // Entries are dereferenced unchecked, so the queue must hold no null pointers. When
        // payloads repeat, the earliest entry wins.
        if (notice->payLoad == payload) {
            return notice;
        }
    }
    return nullptr;
}

ListExtensions::Notices ListExtensions::GetAllNotificationsOfTargetType(const Notices& notices,
                                                                        NotificationObserverType type) {
    // A notice queued twice for the type is listed once: the screen shows it once.
    Notices due;
    for (const auto& notice : notices) {
        if (DoesTypeOfTargetExist(notice->sendTo, type) && !notice->HasNotificationAlreadyBeenSent(type)) {
            due.push_back(notice);
        }
    }
    return due;
}

bool ListExtensions::DoesTargetExist(const Targets& targets, const IUnlockNotificationObserver* observer) {
    // Observers are matched by address, so two equal but separate objects count as different.
    return std::any_of(targets.begin(), targets.end(),
                       [observer](const NotificationDeliveryTarget& t) { return t.observer == observer; });
}

bool ListExtensions::DoesTypeOfTargetExist(const std::vector<NotificationObserverType>& types,
                                           NotificationObserverType type) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

ListExtensions::Targets ListExtensions::GetListOfDeliveryTargets(const Targets& targets,
                                                                 NotificationObserverType type) {
    Targets ofType;
    for (const NotificationDeliveryTarget& target : targets) {
        if (target.typeOfTarget == type) {
            // Entries are copied, so a caller can walk the result while registrations are added or
            // removed.
            ofType.push_back(target);
        }
    }
    return ofType;
}

void ListExtensions::RemoveTarget(Targets& targets, const IUnlockNotificationObserver* observer) {
    auto found =
        std::find_if(targets.begin(), targets.end(),
                     [observer](const NotificationDeliveryTarget& t) { return t.observer == observer; });
    if (found != targets.end()) {
        // Later entries move up and keep their order, but iterators from this position on become
        // invalid. An observer registered twice needs two calls; an unknown one changes nothing.
        targets.erase(found);
    }
}

}  // namespace game
