#pragma once

namespace game {

/// What the mission controller asks of the scene's bullet camera. The bullet camera implements it.
class BulletCameraControl {
public:
    virtual ~BulletCameraControl() = default;
    /// Takes over the view (the end of a won mission keeps it under the end screen).
    virtual void ActionBullet(float actionDuration) = 0;
};

}  // namespace game
