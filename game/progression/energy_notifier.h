#pragma once

#include <memory>
#include <string>

#include "engine/core/clock.h"

namespace game {

/// Where the energy-full notification goes: the local notifications service the service hub reaches.
class EnergyNotifier {
public:
    virtual ~EnergyNotifier() = default;

    virtual void SendNotification(const std::string& title, const std::string& body,
                                  engine::SystemTime deliveryTime, int badgeNumber) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void DismissAllNotifications() = 0;

    /// The notifier in use: the service hub's notifications manager unless replaced.
    static EnergyNotifier& current();
    /// Replaces the notifier; nullptr restores the hub's.
    static void install(std::shared_ptr<EnergyNotifier> notifier);
};

}  // namespace game
