#pragma once

#include <vector>

namespace game {
class AS_BulletHiter;
class GlobalNPCHolder;
}  // namespace game

namespace hosts {

/// Whether a criminal, citizen or zombie is down.
bool isDown(const game::AS_BulletHiter& character);
/// The characters the player is there to shoot, dead ones included.
std::vector<game::AS_BulletHiter*> enemies(const game::GlobalNPCHolder& registry);
/// The enemies down in the mission in play, with the zombies a car ran down.
int enemiesDown();

}  // namespace hosts
