/*
 * Queues unlock notices by payload and offers them to registered screens by type. Notices reach a
 * screen in two ways: the timed delivery pass calls it, or the screen asks for what is
 * outstanding. Both record the reading type on the shared notice, and the delivery pass removes a
 * notice once no type is left. A plain flag keeps the two walks from nesting when a screen calls
 * back into the handler; it is no lock between threads.
 */
#include "game/progression/unlock_notifying_handler.h"

#include <algorithm>

namespace game {

void UnlockNotifyingHandler::AddDelegate(IUnlockNotificationObserver* observer,
                                         NotificationObserverType type) {
    if (observer == nullptr || ListExtensions::DoesTargetExist(m_allObservers, observer)) {
        return;
    }
    NotificationDeliveryTarget target;
    target.observer = observer;
    target.typeOfTarget = type;
    // Only a component can be tracked through a Ref. Any other observer counts as alive until it
    // is removed, so it must call RemoveDelegate before it is destroyed.
    if (auto* component = dynamic_cast<engine::Component*>(observer)) {
        target.owner = component;
        target.ownedByComponent = true;
    }
    m_allObservers.push_back(target);
}

void UnlockNotifyingHandler::RemoveDelegate(IUnlockNotificationObserver* observer) {
    ListExtensions::RemoveTarget(m_allObservers, observer);
}

// A requeued notice keeps its readBy list. If the garage has read it and it is queued again for
// the garage, nothing is due; queued for the weapons screen, it is due there only.
void UnlockNotifyingHandler::AddNotificationEvent(UnlockType type, const std::string& payload,
                                                  NotificationObserverType sendTo) {
    std::shared_ptr<UnlockNotification> notice =
        ListExtensions::GetNotificationWithPayload(m_allNotifications, payload);
    if (notice) {
        m_allNotifications.erase(std::find(m_allNotifications.begin(), m_allNotifications.end(), notice));
    } else {
        notice = std::make_shared<UnlockNotification>();
    }
    notice->unlockedItemType = type;
    notice->payLoad = payload;
    notice->sendTo.push_back(sendTo);
    m_allNotifications.push_back(std::move(notice));
}

std::vector<UnlockNotification> UnlockNotifyingHandler::GetOutstandingNotificationsForDeliveryTargetType(
    NotificationObserverType type) {
    std::vector<UnlockNotification> outstanding;
    // Called from a screen's callback during a pass, this returns nothing and marks nothing, so
    // the notices remain due.
    if (m_notifications_lock) {
        return outstanding;
    }
    m_notifications_lock = true;
    for (const auto& notice : ListExtensions::GetAllNotificationsOfTargetType(m_allNotifications, type)) {
        notice->markReadBy(type);
        // Copied after marking, so the caller's copy already lists this type as read and is
        // independent of the queue.
        outstanding.push_back(*notice);
    }
    // The notices stay queued; the next delivery pass removes those every type has read.
    m_notifications_lock = false;
    return outstanding;
}

void UnlockNotifyingHandler::PreInitialise(ActionComplete) {
    m_allObservers.clear();
    m_allNotifications.clear();
}

void UnlockNotifyingHandler::Initialise(ActionComplete) {
    // A second Initialise replaces the running loop; otherwise two loops would deliver side by
    // side.
    if (m_loop) {
        stopRoutine(m_loop);
    }
    m_loop = startRoutine(deliveryLoop());
}

engine::Routine UnlockNotifyingHandler::deliveryLoop() {
    while (true) {
        deliverNotifications();
        co_await engine::WaitForSeconds{m_loopDelay};
    }
}

// A notice nobody accepts stays due for the next pass. Acceptance does not end the inner loop, so
// other screens of that type are still offered the notice in this pass.
void UnlockNotifyingHandler::deliverNotifications() {
    if (m_notifications_lock) {
        return;
    }
    m_notifications_lock = true;
    std::erase_if(m_allObservers, [](const NotificationDeliveryTarget& target) { return !target.alive(); });
    // A screen's callback may queue, register or remove; the walk goes over what was there when it began.
    const ListExtensions::Notices snapshot = m_allNotifications;
    for (const auto& notice : snapshot) {
        for (NotificationObserverType type : notice->GetListOfObsToSendTo()) {
            for (const NotificationDeliveryTarget& target :
                 ListExtensions::GetListOfDeliveryTargets(m_allObservers, type)) {
                // Checked again here because an earlier callback in this pass may have destroyed
                // the screen.
                if (target.alive() && target.observer->ReceiveUnlockNotification(*notice)) {
                    // Looked up afresh by payload, as the callback may have changed the queue; a
                    // notice no longer in it is skipped.
                    if (auto queued =
                            ListExtensions::GetNotificationWithPayload(m_allNotifications, notice->payLoad)) {
                        queued->markReadBy(type);
                    }
                }
            }
        }
        if (auto queued = ListExtensions::GetNotificationWithPayload(m_allNotifications, notice->payLoad);
            queued && queued->IsNotificationReadToRemove()) {
            m_allNotifications.erase(std::find(m_allNotifications.begin(), m_allNotifications.end(), queued));
        }
    }
    m_notifications_lock = false;
}

}  // namespace game
