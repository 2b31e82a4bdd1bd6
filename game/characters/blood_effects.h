#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// Whether the player's "blood" setting (on unless switched off) lets characters bleed.
bool bloodOn();
/// Plays every particle effect in the object and its children.
void playEffects(engine::GameObject& object);
/// Moves a character's blood effect under `newFather` (nullptr: a scene root) at a world position and
/// plays it; nothing happens without the effect or with blood switched off.
void showBloodAt(engine::GameObject* blood, glm::vec3 position, engine::Transform* newFather);

}  // namespace game
