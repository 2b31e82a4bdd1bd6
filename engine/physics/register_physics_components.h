#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace engine::physics {

/// Registers the colliders, rigid body, character controller and motor, vehicle controller and follow
/// camera with their fields and the operations the automation driver may call.
/// Runs once per registry: later calls do nothing.
void registerPhysicsComponents(engine::content::ComponentRegistry& registry);

}  // namespace engine::physics
