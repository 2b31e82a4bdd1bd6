#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/progression/list_extensions.h"
#include "game/progression/unlock_notification.h"
#include "game/progression/unlock_notification_observer.h"
#include "game/services/i_handler.h"

namespace game {

/// Carries unlock notices to the screens that show them: a notice is queued for screen types and handed,
/// once a second, to every registered screen of each type until one of that type accepts it; a screen
/// that opens later asks for what it missed. One of the service hub's handlers, on the hub's object.
class UnlockNotifyingHandler : public engine::Component, public QuorvanePackage::IHandler {
public:
    /// Registers a screen under a type; a screen already registered is not added again.
    void AddDelegate(IUnlockNotificationObserver* observer, NotificationObserverType type);
    /// Removes the first registration of the screen.
    void RemoveDelegate(IUnlockNotificationObserver* observer);
    /// Queues a notice for one screen type. A notice with the same payload is taken out of the queue,
    /// gets the type added to its receivers and goes to the end.
    void AddNotificationEvent(UnlockType type, const std::string& payload, NotificationObserverType sendTo);
    /// The notices still due to the screen type, marked as read by it; empty while a delivery pass runs.
    std::vector<UnlockNotification> GetOutstandingNotificationsForDeliveryTargetType(
        NotificationObserverType type);

    /// Creates the empty queue and registrations; the callback is not called.
    void PreInitialise(ActionComplete actionComplete) override;
    /// Starts the delivery loop; the callback is not called.
    void Initialise(ActionComplete actionComplete) override;

    /// One delivery pass over the queue (the loop runs one a second).
    void deliverNotifications();

    const ListExtensions::Notices& notifications() const { return m_allNotifications; }
    const ListExtensions::Targets& observers() const { return m_allObservers; }

private:
    engine::Routine deliveryLoop();

    ListExtensions::Targets m_allObservers;
    ListExtensions::Notices m_allNotifications;
    /// Set while the queue is walked; a walk started meanwhile (from a screen's callback) is skipped.
    bool m_notifications_lock = false;
    float m_loopDelay = 1.0f;
    engine::RoutineHandle m_loop;
};

}  // namespace game
