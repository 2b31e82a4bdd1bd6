/*
 * Answers from the bullet passed in and keeps no state, so one installed link can serve every
 * bullet.
 */
#include "game/gameplay/shooting_bullet_link.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/gameplay/as_bullet.h"

namespace game {

int ShootingBulletLink::damage(const AS_Bullet& bullet) const {
    return bullet.Damage;
}

glm::quat ShootingBulletLink::rotation(const AS_Bullet& bullet) const {
    return bullet.transform().rotation();
}

}  // namespace game
