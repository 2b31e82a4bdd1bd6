#pragma once

#include "engine/core/component.h"
#include "engine/physics/contact_listener.h"

namespace game {

/// A trigger on the car's roof: while the road or anything solid lies inside it the car is upside down
/// and loses 0.5 health every frame.
class CarRolledOver : public engine::Component, public engine::physics::ContactListener {
public:
    ENGINE_CLONEABLE(CarRolledOver)

    static constexpr float kDamagePerFrame = 0.5f;

    bool isCarUpsideDown = false;

    void onTriggerEnter(engine::physics::Collider& other) override;
    void onTriggerExit(engine::physics::Collider& other) override;

protected:
    void update() override;

private:
    int m_inside = 0;
};

}  // namespace game
