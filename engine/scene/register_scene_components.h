#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::scene {

/// Registers cameras, lights, renderers, pools, paths, highlighters and indicators with their fields.
void registerSceneComponents(engine::content::ComponentRegistry& registry);

}  // namespace engine::scene
