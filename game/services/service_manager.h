#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "game/services/analytic_service.h"

namespace game {

/// Starts the engine-level services that live on its own object (the standard-events analytics)
/// and keeps them for the whole run. A duplicate destroys itself and starts nothing.
class ServiceManager : public engine::PersistentSingleton<ServiceManager> {
public:
    /// The registered manager, or nullptr.
    static ServiceManager* instance() { return registered(); }
    /// The standard-events analytics of the registered manager, or nullptr.
    static AnalyticService* Analytics() { return s_analytics.get(); }

protected:
    void awake() override;

private:
    static inline engine::Ref<AnalyticService> s_analytics;
    std::vector<engine::Ref<engine::Component>> m_services;
};

}  // namespace game
