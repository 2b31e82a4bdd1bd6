#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace engine::physics {

class Rigidbody;

namespace detail {
struct VehicleState;
}

/// A car's driving figures, as a car definition sets them.
struct VehicleSettings {
    /// Kilograms; handed to the car's rigid body.
    float mass = 1200.0f;
    /// Newtons at full throttle, shared among the driven wheels.
    float engineForce = 7000.0f;
    /// Forward units/s beyond which the engine stops pushing.
    float maxSpeed = 30.0f;
    /// Backward units/s beyond which the engine stops pushing.
    float maxReverseSpeed = 8.0f;
    /// Newtons at full brake, shared among all wheels.
    float brakeForce = 12000.0f;
    /// Front wheel turn at full steering, degrees.
    float maxSteeringAngle = 30.0f;
    /// Fraction of the car's weight that slows a coasting car.
    float rollingResistance = 0.015f;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 30.0f;
    float suspensionDamping = 4.4f;
    float suspensionCompression = 2.3f;
    /// Units the suspension may travel from rest.
    float suspensionTravel = 0.3f;
    float wheelRadius = 0.4f;
    /// Grip of the tyres (higher slides less).
    float wheelFriction = 2.0f;
    /// How much cornering forces roll the body (0 none, 1 fully).
    float rollInfluence = 0.1f;
    bool driveFront = false;
    bool driveRear = true;
};

/// Drives the Rigidbody on its object as a car on ray-cast wheels. Callers set throttle, brake and
/// steering (from touch controls or keys); wheels are child transforms that follow the suspension,
/// steering and rolling. The front wheels steer.
class VehicleController : public Component {
public:
    VehicleController();
    VehicleController(const VehicleController& other);
    ~VehicleController() override;
    ENGINE_CLONEABLE(VehicleController)

    const VehicleSettings& settings() const { return m_settings; }
    void setSettings(const VehicleSettings& settings);

    /// -1 (full reverse) to 1 (full forward).
    float throttle() const { return m_throttle; }
    void setThrottle(float throttle);
    /// 0 to 1.
    float brake() const { return m_brake; }
    void setBrake(float brake);
    /// -1 (full left) to 1 (full right).
    float steering() const { return m_steering; }
    void setSteering(float steering);

    const std::vector<Ref<Transform>>& frontWheels() const { return m_frontWheels; }
    void setFrontWheels(std::vector<Ref<Transform>> wheels);
    const std::vector<Ref<Transform>>& rearWheels() const { return m_rearWheels; }
    void setRearWheels(std::vector<Ref<Transform>> wheels);

    /// The body's speed in units/s.
    float speed() const;
    float speedKmh() const { return speed() * 3.6f; }
    /// Speed along the car's forward axis; negative when reversing.
    float forwardSpeed() const;
    /// Whether a wheel (front ones first) touches the ground.
    bool wheelGrounded(int index) const;
    /// The car's rigid body, nullptr when it has none.
    Rigidbody* body() const;

protected:
    void onDisable() override;
    void fixedUpdate() override;
    void update() override;
    void remapReferences(const CloneMap& map) override;

private:
    void rebuild();
    bool ready();

    std::unique_ptr<detail::VehicleState> m_state;
    VehicleSettings m_settings;
    float m_throttle = 0.0f;
    float m_brake = 0.0f;
    float m_steering = 0.0f;
    std::vector<Ref<Transform>> m_frontWheels;
    std::vector<Ref<Transform>> m_rearWheels;
};

}  // namespace engine::physics
