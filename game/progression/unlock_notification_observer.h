#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/progression/unlock_notification.h"

namespace game {

/// A screen that shows unlock notices (the missions screen is one).
class IUnlockNotificationObserver {
public:
    virtual ~IUnlockNotificationObserver() = default;
    /// True when the screen accepted (showed or took) the notice.
    virtual bool ReceiveUnlockNotification(const UnlockNotification& notification) = 0;
};

/// A registered screen and its type. A screen that is a component is dropped once it is destroyed, so
/// a main menu reloaded after a mission never leaves a dead screen behind.
struct NotificationDeliveryTarget {
    IUnlockNotificationObserver* observer = nullptr;
    NotificationObserverType typeOfTarget = NotificationObserverType::MAIN_MENU;
    /// The observer as a component; empty for an observer that is not one.
    engine::Ref<engine::Component> owner;
    bool ownedByComponent = false;

    /// The observer can still be called.
    bool alive() const { return observer != nullptr && (!ownedByComponent || owner.alive()); }
};

}  // namespace game
