#include "game/progression/unlock_notification.h"

#include <algorithm>

namespace game {

bool UnlockNotification::HasNotificationAlreadyBeenSent(NotificationObserverType type) const {
    return std::find(readBy.begin(), readBy.end(), type) != readBy.end();
}

bool UnlockNotification::IsNotificationReadToRemove() const {
    // Compared by type rather than by count: a type listed twice in sendTo is still read once, and the
    // notice must leave the queue then rather than stay in it for the rest of the run.
    return GetListOfObsToSendTo().empty();
}

std::vector<NotificationObserverType> UnlockNotification::GetListOfObsToSendTo() const {
    std::vector<NotificationObserverType> due;
    for (NotificationObserverType type : sendTo) {
        if (!HasNotificationAlreadyBeenSent(type) && std::find(due.begin(), due.end(), type) == due.end()) {
            due.push_back(type);
        }
    }
    return due;
}

void UnlockNotification::markReadBy(NotificationObserverType type) {
    if (!HasNotificationAlreadyBeenSent(type)) {
        readBy.push_back(type);
    }
}

}  // namespace game
