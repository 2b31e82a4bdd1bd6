/*
 * Provides the driving link with no car and no effects; one function-local static, built on first
 * use, serves every caller.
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

}  // namespace

DrivingLink& DrivingLink::none() {
    static NoDriving s_none;
    return s_none;
}

}  // namespace game
