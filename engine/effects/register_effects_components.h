#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::effects {

/// Registers particle effects and line renderers with their fields and operations.
void registerEffectsComponents(engine::content::ComponentRegistry& registry);

}  // namespace engine::effects
