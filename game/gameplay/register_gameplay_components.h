#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers every component of the shooting mission (the shot's too) with their fields and the
/// operations the automation driver calls, exposes the mission's singletons to it, and gives the
/// characters their link to the mission. Runs once per registry: later calls do nothing.
void registerGameplayComponents(engine::content::ComponentRegistry& registry);

}  // namespace game
