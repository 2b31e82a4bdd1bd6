#pragma once

namespace engine::content {
class ComponentRegistry;
}

namespace game {

/// Registers the shot's components with their fields and the operations the automation driver calls:
/// the bullet and its spin, the bullet camera with its presets and slow trigger, the spotter with the
/// highlighters and the wall-vision effect, after the characters the bullet strikes. Exposes the bullet
/// camera and the spotter to the driver and gives the characters their reading of the bullet. Runs
/// once per registry: later calls do nothing.
void registerShotComponents(engine::content::ComponentRegistry& registry);

}  // namespace game
