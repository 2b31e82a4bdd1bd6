#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers the progression components (game-wide controller, energy, unlock notices, intro screen,
/// daily rewards, treasure chest, and the data store they stand on) with their fields and operations,
/// exposes the singletons to scripts and registers the chest's step table loader. Runs once per registry:
/// later calls do nothing.
void registerProgressionComponents(engine::content::ComponentRegistry& registry);

/// Connects the progression to the outside services: the unlock notices become a handler of the
/// service hub, and ad rewards are paid through the game-wide controller.
void installProgressionServices();

}  // namespace game
