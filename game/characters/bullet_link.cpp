#include "game/characters/bullet_link.h"

#include "game/characters/installed_link.h"

namespace game {

namespace {

class NoBullets : public BulletLink {
public:
    int damage(const AS_Bullet&) const override { return 0; }
    glm::quat rotation(const AS_Bullet&) const override { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
};

using Slot = InstalledLink<BulletLink, NoBullets>;

}  // namespace

BulletLink& BulletLink::current() {
    return Slot::current();
}

void BulletLink::install(std::unique_ptr<BulletLink> link) {
    Slot::install(std::move(link));
}

}  // namespace game
