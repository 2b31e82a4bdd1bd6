#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::nav {

/// Registers NavMark and NavAgent with their fields and the agent's operations.
void registerNavComponents(engine::content::ComponentRegistry& registry);

}  // namespace engine::nav
