#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers the driving mission's components and connects the zombie drivers to the driving rules.
void registerDrivingComponents(engine::content::ComponentRegistry& registry);

}  // namespace game
