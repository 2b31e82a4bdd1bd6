#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::ui {

/// Registers every interface component with its fields and the methods the automation driver calls.
/// Runs once per registry: later calls do nothing.
void registerUiComponents(content::ComponentRegistry& registry);

}  // namespace engine::ui
