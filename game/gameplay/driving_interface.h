#pragma once

namespace engine {
class GameObject;
}

namespace game {

/// The driving mission's interface as the in-mission screens see it: the touch driving controls, which
/// stay hidden until the player starts the mission. The driving heads-up display implements it; a
/// shooting mission has none.
class DrivingInterface {
public:
    virtual ~DrivingInterface() = default;
    /// The touch driving controls; nullptr when the scene has none.
    virtual engine::GameObject* easyTouchDriverCvas() const = 0;
};

}  // namespace game
