#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers the criminal, the enemy bullet, the wandering figure and the helicopter sound with their
/// fields and the operations the automation driver calls, and names the game's layers ("dummy").
/// Needs the character base registered first. Runs once per registry: later calls do nothing.
void registerCriminalComponents(engine::content::ComponentRegistry& registry);

}  // namespace game
