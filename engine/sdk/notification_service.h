#pragma once

#include <string>
#include <vector>

#include "engine/core/clock.h"

namespace engine::sdk {

/// A local notification: what it says, when it is due and how it is presented.
struct Notification {
    int id = 0;  ///< given by the service when scheduled
    std::string title;
    std::string body;
    SystemTime deliveryTime{};
    int badgeNumber = 0;
    bool reschedule = false;  ///< kept across a device restart
    std::string channel;
    std::string smallIcon;
    std::string largeIcon;
};

/// A local notifications SDK. Scheduled notifications are delivered when due, also while the game is
/// closed; delivered ones stay shown until dismissed.
class NotificationService {
public:
    virtual ~NotificationService() = default;

    /// Starts the service; notifications that came due while the game was closed are delivered now.
    virtual void initialize() = 0;
    /// Schedules a notification and returns its id.
    virtual int schedule(Notification notification) = 0;
    /// Cancels every notification not delivered yet.
    virtual void cancelAll() = 0;
    /// Removes every delivered notification from view.
    virtual void dismissAll() = 0;
    virtual std::vector<Notification> scheduled() const = 0;
    virtual std::vector<Notification> delivered() const = 0;
    /// Delivers what came due once the service is started; called once per frame.
    virtual void update() {}
};

}  // namespace engine::sdk
