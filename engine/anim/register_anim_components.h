#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::anim {

/// Registers the animation player with its fields and the operations the automation driver may call.
/// Runs once per registry: later calls do nothing.
void registerAnimComponents(engine::content::ComponentRegistry& registry);

}  // namespace engine::anim
