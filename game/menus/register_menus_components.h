#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers the popups and list widgets of the menus (message box, info popup, energy popup, snapping
/// list, selected-button keeper, custom button, confirmation window, interface-compatibility switch)
/// with their fields and the operations the automation driver calls, and exposes the selected-button
/// keeper to the driver. Runs once per registry: later calls do nothing.
void registerMenusComponents(engine::content::ComponentRegistry& registry);

}  // namespace game
