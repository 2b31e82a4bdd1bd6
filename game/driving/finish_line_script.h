#pragma once

#include "engine/core/component.h"
#include "engine/physics/contact_listener.h"

namespace game {

/// The trigger across the end of the road: the car reaching it wins when enough zombies were run down
/// and loses otherwise.
class FinishLineScript : public engine::Component, public engine::physics::ContactListener {
public:
    ENGINE_CLONEABLE(FinishLineScript)

    void onTriggerEnter(engine::physics::Collider& other) override;

private:
    bool m_crossed = false;
};

}  // namespace game
