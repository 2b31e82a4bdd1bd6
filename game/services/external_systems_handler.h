#pragma once

#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "game/services/notifications_manager.h"

namespace game {

/// Holds the notifications manager found on its own object and runs the internet probe before
/// game-services actions. Lives for the whole run.
class ExternalSystemsHandler : public engine::PersistentSingleton<ExternalSystemsHandler> {
public:
    /// The notifications manager on this object, or nullptr.
    NotificationsManager* notificationsManager() const { return m_notificationsManager.get(); }

    /// Probes the internet connection and logs the answer; nothing else follows from it.
    void checkAndShowInternetPopup();

protected:
    void awake() override;

private:
    engine::Ref<NotificationsManager> m_notificationsManager;
};

}  // namespace game
