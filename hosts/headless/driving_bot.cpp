/*
 * Steers a car through a driving mission by working its on-screen stick and pedals. A route of
 * corner points is built once from the scene's road boxes, then each pass of the drive loop reads
 * the car's position and speed, decides on steering and pedals, and applies them as touches. The
 * current leg, the stuck and reverse timers and the stick's last offset carry over between passes.
 * The stick must be pressed before the first pass, and the controls are released on leaving the
 * loop.
 */
#include "hosts/headless/driving_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/physics/vehicle_controller.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "game/characters/zombie_driver.h"
#include "game/characters/zombie_spawner.h"
#include "game/driving/driving_game_controller.h"
#include "game/gameplay/game_controller.h"
#include "hosts/headless/bot.h"

namespace hosts {

namespace {

constexpr float kCruiseSpeed = 21.0f;
// Speed aimed for 10 units before a corner, from where it is held until the next leg begins.
constexpr float kTurnSpeed = 9.0f;
// Deceleration assumed when working out how early to slow for a corner; a higher value brakes
// later.
constexpr float kBraking = 5.0f;
/// Zombies are run down at this speed or more (they climb on a slower car).
constexpr float kRunDownSpeed = 14.0f;
// Angle to the goal at which the stick reaches its end, so a lower value steers more sharply.
constexpr float kFullLockDegrees = 25.0f;
constexpr const char* kControls = "/DrivingUI/EasyTouchControlDriver";

glm::vec2 flat(glm::vec3 v) {
    return {v.x, v.z};
}

// Where `point` lies for a driver at `car`: x to the right, y ahead.
glm::vec2 seenFrom(const engine::Transform& car, glm::vec3 point) {
    // Undoing the car's rotation turns the world offset into the car's own axes; height is dropped
    // only afterwards.
    const glm::vec3 local = glm::inverse(car.rotation()) * (point - car.position());
    return {local.x, local.z};
}

// With a of unit length, this is the signed distance of b from the line through the origin along
// a.
float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

}  // namespace

std::vector<glm::vec3> DrivingBot::route(engine::Engine& engine) {
    std::vector<glm::vec3> points;
    const game::DrivingGameController* driving = game::DrivingGameController::Instance();
    engine::GameObject* streets = engine.find("Streets");
    engine::GameObject* finish = engine.find("FinishLine");
    // An empty route tells drive that the scene lacks something; otherwise there are at least the
    // start and the finish.
    if (driving == nullptr || !driving->carStartPoint || streets == nullptr || finish == nullptr) {
        return points;
    }
    points.push_back(driving->carStartPoint->position());
    // Each leg is a road box far longer than it is wide; two legs meet where their centre lines cross.
    struct Leg {
        bool alongZ;
        glm::vec3 centre;
    };
    std::vector<Leg> legs;
    for (int i = 0;; ++i) {
        // Roads are numbered from 0 without gaps: the first missing number ends the list.
        engine::GameObject* road = engine.find("Streets/Road " + std::to_string(i));
        if (road == nullptr) {
            break;
        }
        const glm::vec3 size = road->transform().localScale();
        legs.push_back({size.z > size.x, road->transform().position()});
    }
    for (std::size_t i = 0; i + 1 < legs.size(); ++i) {
        const Leg& a = legs[i];
        const Leg& b = legs[i + 1];
        // The leg along z gives the corner's x and the other leg its z. With a along z centred at
        // x 10, z 50 and b along x centred at x 60, z 100, the corner is x 10, z 100.
        points.push_back(a.alongZ ? glm::vec3(a.centre.x, 0.0f, b.centre.z)
                                  : glm::vec3(b.centre.x, 0.0f, a.centre.z));
    }
    points.push_back(finish->transform().position());
    for (glm::vec3& p : points) {
        p.y = 0.0f;
    }
    return points;
}

// The leg index and timers are not reset here, so another run needs a new DrivingBot.
void DrivingBot::drive(double limitSeconds) {
    engine::Engine& engine = m_driver.engine();
    m_route = route(engine);
    m_stick = m_driver.find(std::string(kControls) + "/Joystick");
    m_throttle = m_driver.find(std::string(kControls) + "/Throttle");
    m_brake = m_driver.find(std::string(kControls) + "/Brake");
    if (m_route.size() < 2 || m_stick == nullptr || m_throttle == nullptr || m_brake == nullptr) {
        throw BotError("the driving mission has no road to follow or no car controls");
    }
    const auto finished = [] {
        const game::GameController* mission = game::GameController::Instance();
        // A mission controller that no longer exists also counts as the end.
        return mission == nullptr || mission->isGameFinished;
    };
    if (!m_driver.waitUntil(
            [] {
                const game::DrivingGameController* driving = game::DrivingGameController::Instance();
                return driving != nullptr && driving->car;
            },
            5.0)) {
        throw BotError("the start button brought no car");
    }
    // The stick stays held for the whole drive, since apply only drags it. The time limit starts
    // after the wait for the car.
    m_driver.press(m_driver.pathOf(*m_stick));
    const double limit = engine::Time::timeAsDouble() + limitSeconds;
    while (!finished()) {
        if (engine::Time::timeAsDouble() > limit) {
            releaseAll();
            throw BotError("the driving mission did not end in time");
        }
        const game::DrivingGameController* driving = game::DrivingGameController::Instance();
        engine::GameObject* car = driving != nullptr ? driving->car.get() : nullptr;
        if (car == nullptr) {
            releaseAll();
            throw BotError("the car is gone");
        }
        apply(decide(*car));
    }
    releaseAll();
}

DrivingBot::Command DrivingBot::decide(const engine::GameObject& car) {
    const engine::Transform& body = car.transform();
    const auto* vehicle = car.getComponent<engine::physics::VehicleController>();
    const float speed = vehicle != nullptr ? vehicle->forwardSpeed() : 0.0f;
    const float dt = static_cast<float>(m_driver.frameSeconds());
    const glm::vec2 at = flat(body.position());

    // The leg being driven ends at the next corner; it is left once the car is level with a point a
    // little before the corner, so the turn starts in time.
    while (m_leg + 2 < m_route.size()) {
        const glm::vec2 a = flat(m_route[m_leg]);
        const glm::vec2 b = flat(m_route[m_leg + 1]);
        const glm::vec2 dir = glm::normalize(b - a);
        // The dot product is negative before the corner. At speed 20 the leg is left 4 + 7 = 11
        // units early. The last leg is never left, so m_leg + 1 stays a valid index.
        if (glm::dot(at - b, dir) < -(4.0f + 0.35f * std::max(speed, 0.0f))) {
            break;
        }
        ++m_leg;
    }
    const glm::vec2 a = flat(m_route[m_leg]);
    const glm::vec2 b = flat(m_route[m_leg + 1]);
    const glm::vec2 dir = glm::normalize(b - a);
    const float toCorner = glm::dot(b - at, dir);
    const bool lastLeg = m_leg + 2 == m_route.size();

    // Follow the centre line a speed-dependent distance ahead.
    const float ahead = 8.0f + 0.6f * std::max(speed, 0.0f);
    const float along = glm::dot(at - a, dir);
    // At speed 20 the goal lies 20 units ahead. It is held at the corner so the car does not aim
    // past the turn, but may run 30 units beyond the finish so the car crosses it.
    glm::vec2 goal = a + dir * std::min(along + ahead, glm::length(b - a) + (lastLeg ? 30.0f : 0.0f));

    // A zombie waiting ahead on this leg, before the turn, is steered into while the car is fast.
    if (game::ZombieSpawner* spawner = game::ZombieSpawner::Instance();
        spawner != nullptr && speed >= kRunDownSpeed) {
        float nearest = std::numeric_limits<float>::max();
        for (const engine::Ref<game::ZombieDriver>& ref : spawner->allZombies) {
            const game::ZombieDriver* zombie = ref.get();
            if (zombie == nullptr || zombie->isDead || zombie->myNPCstate == game::ZombieNPCState::climbing) {
                continue;
            }
            const glm::vec2 seen = seenFrom(body, zombie->transform().position());
            const glm::vec2 where = flat(zombie->transform().position());
            const float offLine = std::abs(cross(dir, where - a));
            const float beforeTurn = glm::dot(b - where, dir);
            // Skips zombies behind, too close or too far, those over 6 units off the centre line,
            // and those within 25 units of a turn, where chasing them would spoil the line into
            // the corner.
            if (seen.y < 3.0f || seen.y > 45.0f || offLine > 6.0f || (!lastLeg && beforeTurn < 25.0f)) {
                continue;
            }
            if (seen.y < nearest) {
                nearest = seen.y;
                goal = where;
            }
        }
    }

    Command command;
    const glm::vec2 seenGoal = seenFrom(body, glm::vec3(goal.x, 0.0f, goal.y));
    // The floor of 0.1 keeps a goal beside or behind the car at nearly 90 degrees, which means
    // full lock. A goal 5 right and 20 ahead is about 14 degrees, or 0.56 of the stick.
    const float angle = glm::degrees(std::atan2(seenGoal.x, std::max(seenGoal.y, 0.1f)));
    command.steering = std::clamp(angle / kFullLockDegrees, -1.0f, 1.0f);

    float wanted = kCruiseSpeed;
    if (lastLeg && along > glm::length(b - a)) {
        // Over the finish line: stop short of the barrier while the mission ends.
        wanted = 0.0f;
    } else if (!lastLeg) {
        // From v² = u² + 2as: 46 units before the corner gives the root of 81 + 360, which is 21,
        // so slowing starts there; at 20 units it gives about 13.5.
        wanted = std::min(
            wanted, std::sqrt(kTurnSpeed * kTurnSpeed + 2.0f * kBraking * std::max(0.0f, toCorner - 10.0f)));
    }
    // Between the two thresholds the car coasts, so the pedals do not flicker: at 21 it
    // accelerates below 20.5 and brakes above 23. When stopping, the brake holds down to 0.5.
    command.throttle = speed < wanted - 0.5f;
    command.brake = speed > wanted + 2.0f || (wanted == 0.0f && speed > 0.5f);

    // Against a wall: back off for a moment with the wheels turned the other way.
    if (m_reverseSeconds > 0.0f) {
        m_reverseSeconds -= dt;
        // The brake pedal does the backing. Returning here also leaves the stuck timer at zero
        // until the reverse is over.
        return {-command.steering, false, true};
    }
    // Only an unbroken spell counts: one frame at speed 1 or more, or without throttle, starts it
    // again.
    m_stuckSeconds = command.throttle && speed < 1.0f ? m_stuckSeconds + dt : 0.0f;
    if (m_stuckSeconds > 1.5f) {
        m_stuckSeconds = 0.0f;
        m_reverseSeconds = 1.5f;
    }
    return command;
}

void DrivingBot::apply(const Command& command) {
    setPedal(*m_throttle, command.throttle);
    setPedal(*m_brake, command.brake);
    // The stick's knob goes where the steering wants it: past the dead zone, in the stick's pixels.
    auto* stick = m_stick->getComponent<engine::ui::Joystick>();
    auto& rect = engine::ui::RectTransform::require(*m_stick);
    // Subtracting two converted points cancels the stick's screen position and leaves its radius
    // in pixels.
    const float radius =
        glm::length(rect.localToScreen({stick->effectiveRadius(), 0.0f}) - rect.localToScreen({0.0f, 0.0f}));
    // Small steering still has to clear the dead zone: with a dead zone of 0.1, steering 0.5
    // becomes 0.1 + 0.5 × 0.9 = 0.55. Near zero the knob returns to the centre.
    const float magnitude = std::abs(command.steering) < 1e-3f
                                ? 0.0f
                                : stick->deadZone() + std::abs(command.steering) * (1.0f - stick->deadZone());
    const float wantedX = std::copysign(magnitude, command.steering) * radius;
    // The drag is relative, so only the change since the last pass is sent. It lasts one frame,
    // the same step by which decide advances its timers.
    m_driver.drag(m_driver.pathOf(*m_stick), {wantedX - m_stickX, 0.0f}, m_driver.frameSeconds());
    m_stickX = wantedX;
}

void DrivingBot::setPedal(engine::GameObject& pedal, bool down) {
    const std::string path = m_driver.pathOf(pedal);
    // Touches the pedal only when its state changes, so a held pedal stays held from frame to
    // frame.
    if (down && !m_driver.isPressed(path)) {
        m_driver.press(path);
    } else if (!down && m_driver.isPressed(path)) {
        m_driver.release(path);
    }
}

void DrivingBot::releaseAll() {
    for (engine::GameObject* control : {m_stick, m_throttle, m_brake}) {
        if (control != nullptr && m_driver.isPressed(m_driver.pathOf(*control))) {
            m_driver.release(m_driver.pathOf(*control));
        }
    }
    // A released stick is taken to be centred, so the remembered offset must go back to zero with
    // it.
    m_stickX = 0.0f;
}

}  // namespace hosts
