#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers the service components with their fields and methods, and exposes the service
/// singletons (and the hub's ads, country and notifications components) to the automation driver,
/// so scripts can say `AdsHandler.IsRewardedVideoAvailable()`.
void registerServicesComponents(engine::content::ComponentRegistry& registry);

}  // namespace game
