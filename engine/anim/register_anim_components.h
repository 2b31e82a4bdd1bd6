#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::anim {

/// Registers the animation player with its fields and the operations the automation driver may call.
void registerAnimComponents(engine::content::ComponentRegistry& registry);

}  // namespace engine::anim
