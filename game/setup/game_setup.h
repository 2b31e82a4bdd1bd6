#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers the components of every game subsystem (services, progression, gameplay, characters,
/// menus) with their fields and the operations scripts call, and exposes the game's singletons to
/// scripts. The engine's components come from engine::registerEngineComponents. Each subsystem
/// registers once per registry, so later calls do nothing.
void registerGameComponents(engine::content::ComponentRegistry& registry);

}  // namespace game
