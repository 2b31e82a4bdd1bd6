#pragma once

namespace game {

/// Pausing the moving traffic of a scene. The traffic spawner implements it; scenes without traffic
/// have none.
class TrafficControl {
public:
    virtual ~TrafficControl() = default;
    virtual void pauseAllCars() = 0;
    virtual void resumeAllCars() = 0;
};

}  // namespace game
