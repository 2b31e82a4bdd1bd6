#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers the shot's components with their fields and the operations the automation driver calls:
/// the bullet and its spin, the bullet camera with its presets and slow trigger, the spotter with the
/// highlighters and the wall-vision effect, and the bullet's targets (the hit base and body-part
/// marker). Exposes the bullet camera and the spotter to the driver. Runs once per registry: later calls do
/// nothing.
void registerShotComponents(engine::content::ComponentRegistry& registry);

}  // namespace game
