/*
 * Finds or adds the analytics component when the manager wakes, publishes it, then initialises the
 * kept services that implement IService.
 */
#include "game/services/service_manager.h"

#include "engine/core/game_object.h"
#include "game/services/i_service.h"

namespace game {

void ServiceManager::awake() {
    AnalyticService* analytics = gameObject().getComponent<AnalyticService>();
    // An analytics component already on the object is reused, not doubled.
    if (analytics == nullptr) {
        analytics = &gameObject().addComponent<AnalyticService>();
    }
    s_analytics = analytics;
    m_services.emplace_back(analytics);
    for (const engine::Ref<engine::Component>& service : m_services) {
        if (auto* startable = dynamic_cast<IService*>(service.get())) {
            startable->Initialize();
        }
    }
}

}  // namespace game
