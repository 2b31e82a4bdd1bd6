#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine {

/// Registers the components of every engine module (scene, navigation, animation, effects...) so
/// scene files, templates, scripts and the validator can name them. Each module registers once per
/// registry, so later calls do nothing.
void registerEngineComponents(content::ComponentRegistry& registry);

}  // namespace engine
