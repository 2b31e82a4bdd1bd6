#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers the main menu's screens (navigator, top bar, missions screen, side missions, options,
/// menu tutorial, loading screen, transitions) and exposes its singletons to scripts.
void registerMainMenuComponents(engine::content::ComponentRegistry& registry);

}  // namespace game
