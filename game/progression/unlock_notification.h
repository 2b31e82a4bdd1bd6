#pragma once

#include <string>
#include <vector>

namespace game {

/// What became available.
enum class UnlockType { MISSION_TYPE = 0, WEAPON = 1, CAR = 2, WEAPON_UPGRADE = 3, CAR_REPAIR = 4 };

/// Kinds of screens that receive unlock notices.
enum class NotificationObserverType { MAIN_MENU = 0, MISSIONS_MENU = 1, GARAGE_MENU = 2, WEAPONS_MENU = 3 };

/// One queued unlock notice. Notices are identified by their payload: the mission's name for a
/// mission, the weapon key for a weapon.
class UnlockNotification {
public:
    UnlockType unlockedItemType = UnlockType::MISSION_TYPE;
    /// Screen types that must receive the notice; a notice queued twice for a type lists it twice.
    std::vector<NotificationObserverType> sendTo;
    /// Screen types that have accepted it, each once.
    std::vector<NotificationObserverType> readBy;
    std::string payLoad;

    /// The screen type has accepted the notice.
    bool HasNotificationAlreadyBeenSent(NotificationObserverType type) const;
    /// Every screen type the notice is for has accepted it.
    bool IsNotificationReadToRemove() const;
    /// The screen types of sendTo that have not accepted it yet, in order, each once.
    std::vector<NotificationObserverType> GetListOfObsToSendTo() const;
    /// Records that a screen type accepted the notice (once per type).
    void markReadBy(NotificationObserverType type);
};

}  // namespace game
