/*
 * Routes energy notifications to the service hub's manager when there is one, and straight to the
 * local notifications service when there is not. The route is chosen anew on every call, so a hub
 * registered later is picked up without another install. One shared notifier is held for the whole
 * program, and install() swaps it.
 */
#include "game/progression/energy_notifier.h"

#include "engine/sdk/notification_service.h"
#include "engine/sdk/services.h"
#include "game/services/game_factory.h"
#include "game/services/notifications_manager.h"

namespace game {

namespace {

/// The service hub's notifications manager; without a hub, the local notifications service itself,
/// with the same respect for the player's notifications option.
class HubEnergyNotifier : public EnergyNotifier {
public:
    void SendNotification(const std::string& title, const std::string& body, engine::SystemTime deliveryTime,
                          int badgeNumber) override {
        if (NotificationsManager* manager = hubManager()) {
            manager->SendNotification(title, body, deliveryTime, badgeNumber);
            return;
        }
        // Without the manager the player's option has to be checked here; when it is off, nothing
        // is scheduled.
        if (!NotificationsManager::notificationsAllowed()) {
            return;
        }
        engine::sdk::Notification notification;
        notification.title = title;
        notification.body = body;
        notification.deliveryTime = deliveryTime;
        notification.badgeNumber = badgeNumber;
        engine::sdk::Services::notifications().schedule(std::move(notification));
    }
    // The option is not consulted for cancelling, so notifications scheduled before the player
    // turned it off can still be removed.
    void CancelAllNotifications() override {
        if (NotificationsManager* manager = hubManager()) {
            manager->CancelAllNotifications();
        } else {
            engine::sdk::Services::notifications().cancelAll();
        }
    }
    void DismissAllNotifications() override {
        if (NotificationsManager* manager = hubManager()) {
            manager->DismissAllNotifications();
        } else {
            engine::sdk::Services::notifications().dismissAll();
        }
    }

private:
    // Null both when no hub is registered and when the hub has no manager; callers treat the two
    // cases alike.
    static NotificationsManager* hubManager() {
        QuorvanePackage::GameFactory* hub = QuorvanePackage::GameFactory::registered();
        return hub != nullptr ? hub->notificationsManager() : nullptr;
    }
};

std::shared_ptr<EnergyNotifier>& installed() {
    static std::shared_ptr<EnergyNotifier> s_notifier = std::make_shared<HubEnergyNotifier>();
    return s_notifier;
}

}  // namespace

// The reference is valid only while the notifier stays installed, so fetch it for each use rather
// than keep it across an install().
EnergyNotifier& EnergyNotifier::current() {
    return *installed();
}

void EnergyNotifier::install(std::shared_ptr<EnergyNotifier> notifier) {
    // Null is replaced by a fresh default, which keeps the pointer non-null for current() to
    // dereference.
    installed() = notifier ? std::move(notifier) : std::make_shared<HubEnergyNotifier>();
}

}  // namespace game
