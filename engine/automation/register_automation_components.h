#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::automation {

/// Registers the components of engine/automation (the replay-saving button).
void registerAutomationComponents(content::ComponentRegistry& registry);

}  // namespace engine::automation
