#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::effects {

/// Registers particle effects and line renderers with their fields and operations.
/// Runs once per registry: later calls do nothing.
void registerEffectsComponents(engine::content::ComponentRegistry& registry);

}  // namespace engine::effects
