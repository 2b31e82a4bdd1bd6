#include "game/characters/bullet_link.h"

namespace game {

namespace {

class NoBullets : public BulletLink {
public:
    int damage(const AS_Bullet&) const override { return 0; }
    glm::quat rotation(const AS_Bullet&) const override { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }
};

std::unique_ptr<BulletLink>& installed() {
    static std::unique_ptr<BulletLink> s_installed;
    return s_installed;
}

}  // namespace

BulletLink& BulletLink::current() {
    static NoBullets s_none;
    BulletLink* link = installed().get();
    return link != nullptr ? *link : s_none;
}

void BulletLink::install(std::unique_ptr<BulletLink> link) {
    installed() = std::move(link);
}

}  // namespace game
