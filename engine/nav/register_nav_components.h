#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::nav {

/// Registers NavMark and NavAgent with their fields and the agent's operations.
/// Runs once per registry: later calls do nothing.
void registerNavComponents(engine::content::ComponentRegistry& registry);

}  // namespace engine::nav
