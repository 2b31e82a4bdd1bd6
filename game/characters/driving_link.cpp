/*
 * Holds one process-wide link to the driving mission and falls back to a do-nothing object, so
 * callers of current() need no null check.
 */
#include "game/characters/driving_link.h"

namespace game {

namespace {

class NoDriving : public DrivingLink {
public:
    engine::GameObject* car() const override { return nullptr; }
    void damageCar(float) override {}
    void aZombieWasKilled() override {}
};

std::unique_ptr<DrivingLink>& installed() {
    static std::unique_ptr<DrivingLink> s_installed;
    return s_installed;
}

}  // namespace

DrivingLink& DrivingLink::current() {
    static NoDriving s_none;
    DrivingLink* link = installed().get();
    return link != nullptr ? *link : s_none;
}

void DrivingLink::install(std::unique_ptr<DrivingLink> link) {
    // Replacing the link destroys the old one, so a reference from current() must not be kept
    // across an install.
    installed() = std::move(link);
}

}  // namespace game
