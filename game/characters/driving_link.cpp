#include "game/characters/driving_link.h"

#include "game/characters/installed_link.h"

namespace game {

namespace {

class NoDriving : public DrivingLink {
public:
    engine::GameObject* car() const override { return nullptr; }
    void damageCar(float) override {}
    void aZombieWasKilled() override {}
};

using Slot = InstalledLink<DrivingLink, NoDriving>;

}  // namespace

DrivingLink& DrivingLink::current() {
    return Slot::current();
}

void DrivingLink::install(std::unique_ptr<DrivingLink> link) {
    Slot::install(std::move(link));
}

}  // namespace game
