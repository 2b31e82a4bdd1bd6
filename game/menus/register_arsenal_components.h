#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers the shop screens of the main menu (the arsenal, the garage with its repair window, the
/// upgrade screen), their panels, cells, badges and showcase carousels, with their fields and the
/// operations the automation driver calls. Safe to call more than once.
void registerArsenalComponents(engine::content::ComponentRegistry& registry);

}  // namespace game
