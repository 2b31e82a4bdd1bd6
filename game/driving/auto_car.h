#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/scene/waypoint_path.h"

namespace game {

/// A traffic car: it takes a random path of the scene's paths, stands at its first waypoint and drives
/// it with its path mover once its start delay has passed.
class AutoCar : public engine::Component {
public:
    ENGINE_CLONEABLE(AutoCar)

    /// The car's path mover, from the same object.
    engine::Ref<engine::scene::PathMover> myMove;
    float delayStart = 1.0f;

    /// Starts the mover after `delayStart` seconds.
    void driveBoy();
    void startMoving();
    /// Cancels a pending start and pauses the mover.
    void stopMoving();
    void moveAgain();

protected:
    void awake() override;
    void remapReferences(const engine::CloneMap& map) override { myMove = map.map(myMove); }

private:
    engine::Routine startAfterDelay(float seconds);

    engine::RoutineHandle m_pendingStart;
};

}  // namespace game
