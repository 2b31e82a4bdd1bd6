#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/contact_listener.h"

namespace game {

class AS_ActionCamera;

/// A trigger volume that rides with the bullet and tells the bullet camera that a live enemy is near,
/// so the flight slows down further. A live enemy leaving it puts the camera back to idle.
class SlowTrigger : public engine::Component, public engine::physics::ContactListener {
public:
    ENGINE_CLONEABLE(SlowTrigger)

    static constexpr const char* kEnemyTag = "Criminals";

    /// The scene's bullet camera, taken when the trigger is created.
    engine::Ref<AS_ActionCamera> actionCam;

    void onTriggerEnter(engine::physics::Collider& other) override;
    void onTriggerExit(engine::physics::Collider& other) override;

protected:
    void awake() override;
    void onDestroy() override;

private:
    static bool isLiveEnemy(const engine::physics::Collider& collider);
};

}  // namespace game
