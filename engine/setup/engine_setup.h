#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine {

/// Registers the components of every engine module (scene, navigation, animation, effects...) so
/// scene files, templates, scripts and the validator can name them. Safe to call more than once.
void registerEngineComponents(content::ComponentRegistry& registry);

}  // namespace engine
