#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::scene {

/// Registers cameras, lights, renderers, pools, paths, highlighters and indicators with their fields.
/// Runs once per registry: later calls do nothing.
void registerSceneComponents(engine::content::ComponentRegistry& registry);

}  // namespace engine::scene
