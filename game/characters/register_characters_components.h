#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers the character components (character base, citizens, paths, zombies, the registry and the
/// kill tracking) with their fields and the operations the automation driver calls, and exposes the
/// characters' singletons to scripts. Runs once per registry: later calls do nothing.
void registerCharactersComponents(engine::content::ComponentRegistry& registry);

}  // namespace game
