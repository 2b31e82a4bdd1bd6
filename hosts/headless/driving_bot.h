#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/automation/driver.h"

namespace engine {
class GameObject;
}

namespace hosts {

/// Drives a started driving mission to its end through the car's on-screen controls: the stick steers
/// and the pedals hold the speed. It follows the road from the start to the finish line, turns at the
/// junctions, steers into the zombies waiting ahead (fast enough that they fall under the car rather
/// than climb on), and backs off a wall it got stuck against.
class DrivingBot {
public:
    /// Seconds of game time the drive may last before the bot gives up.
    static constexpr double kLimitSeconds = 300.0;

    /// The driver must outlive the bot; the mission must have been started.
    explicit DrivingBot(engine::automation::Driver& driver) : m_driver(driver) {}

    /// Drives until the mission has finished; throws BotError when the scene has no car or controls, or
    /// when the mission has not ended after `limitSeconds` of game time.
    void drive(double limitSeconds = kLimitSeconds);

    /// The road's centre line from the car's start to the finish line: the corners of the road pieces
    /// "Streets/Road 0", "Road 1", ... in order, then the finish line.
    static std::vector<glm::vec3> route(engine::Engine& engine);

private:
    struct Command {
        float steering = 0.0f;
        bool throttle = false;
        bool brake = false;
    };

    Command decide(const engine::GameObject& car);
    void apply(const Command& command);
    void setPedal(engine::GameObject& pedal, bool down);
    void releaseAll();

    engine::automation::Driver& m_driver;
    std::vector<glm::vec3> m_route;
    std::size_t m_leg = 0;
    engine::GameObject* m_stick = nullptr;
    engine::GameObject* m_throttle = nullptr;
    engine::GameObject* m_brake = nullptr;
    float m_stickX = 0.0f;
    float m_stuckSeconds = 0.0f;
    float m_reverseSeconds = 0.0f;
};

}  // namespace hosts
