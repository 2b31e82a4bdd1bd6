/*
 * A fallback link that reads every bullet as zero damage and no rotation.
 */
#include "game/characters/bullet_link.h"

namespace game {

namespace {

class NoBullets : public BulletLink {
public:
    int damage(const AS_Bullet&) const override { return 0; }
    // The constructor takes w first, so this is the identity.
    glm::quat rotation(const AS_Bullet&) const override { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
};

}  // namespace

BulletLink& BulletLink::none() {
    // Static, so the returned reference outlives the call.
    static NoBullets s_none;
    return s_none;
}

}  // namespace game
