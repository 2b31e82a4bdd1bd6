#include "game/characters/bullet_reading.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/gameplay/as_bullet.h"

namespace game {

int bulletDamage(const AS_Bullet& bullet) {
    return bullet.Damage;
}

glm::quat bulletRotation(const AS_Bullet& bullet) {
    return bullet.transform().rotation();
}

}  // namespace game
