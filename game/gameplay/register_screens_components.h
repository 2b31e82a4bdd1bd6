#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers the mission's screens and tutorial (start, pause and end screens, warnings, energy popup,
/// power-up pulse, the mission tutorial and the tutorial steps) and the menus' popups they use, with
/// their fields and the operations the automation driver calls; exposes the warnings handler and the
/// mission tutorial to the driver, and tells the service hub where its on-screen messages come from.
/// Runs once per registry: later calls do nothing.
void registerScreensComponents(engine::content::ComponentRegistry& registry);

}  // namespace game
