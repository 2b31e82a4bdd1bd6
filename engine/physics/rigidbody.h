#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace engine::physics {

class PhysicsWorld;

namespace detail {
struct BodyState;
struct Access;
}  // namespace detail

/// How addForce and addTorque read their amount.
enum class ForceMode {
    Force,          ///< newtons, spread over the next step (mass matters)
    Acceleration,   ///< units/s², spread over the next step (mass ignored)
    Impulse,        ///< newton-seconds, at once (mass matters)
    VelocityChange  ///< units/s, at once (mass ignored)
};

/// Axes a rigid body may not move along or turn about, in world axes. Combine with |.
namespace RigidbodyConstraints {
constexpr std::uint32_t None = 0;
constexpr std::uint32_t FreezePositionX = 1u << 1;
constexpr std::uint32_t FreezePositionY = 1u << 2;
constexpr std::uint32_t FreezePositionZ = 1u << 3;
constexpr std::uint32_t FreezeRotationX = 1u << 4;
constexpr std::uint32_t FreezeRotationY = 1u << 5;
constexpr std::uint32_t FreezeRotationZ = 1u << 6;
constexpr std::uint32_t FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr std::uint32_t FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr std::uint32_t FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

/// Makes its object a simulated body. Dynamic bodies are moved by the physics step and write their pose
/// back to the transform; kinematic bodies follow their transform and push dynamic ones. The solid
/// colliders on the object and its children (down to the next rigid body) form its shape.
class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;
    ENGINE_CLONEABLE(Rigidbody)

    float mass() const { return m_mass; }
    /// Mass in kilograms; values below 1e-4 are raised to it.
    void setMass(float mass);
    /// Linear drag: the velocity shrinks by a factor 1 / (1 + drag × dt) each step.
    float drag() const { return m_drag; }
    void setDrag(float drag);
    float angularDrag() const { return m_angularDrag; }
    void setAngularDrag(float drag);
    bool isKinematic() const { return m_isKinematic; }
    void setIsKinematic(bool kinematic);
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool use);
    /// Freezes all three rotation axes (the FreezeRotation constraints).
    bool freezeRotation() const {
        return (m_constraints & RigidbodyConstraints::FreezeRotation) == RigidbodyConstraints::FreezeRotation;
    }
    void setFreezeRotation(bool freeze);
    std::uint32_t constraints() const { return m_constraints; }
    void setConstraints(std::uint32_t constraints);
    /// The point the body turns about, in the object's local space (scale applied).
    glm::vec3 centerOfMass() const { return m_centerOfMass; }
    void setCenterOfMass(glm::vec3 local);

    /// World velocity in units/s. Setting it wakes the body.
    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 velocity);
    /// World angular velocity in radians/s.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 velocity);
    /// Velocity of the body's material at a world point.
    glm::vec3 pointVelocity(glm::vec3 worldPoint) const;
    /// Length of the velocity.
    float speed() const { return glm::length(velocity()); }

    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// A force in the body's local axes.
    void addRelativeForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    /// A force at a world point: it pushes and turns the body.
    void addForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    /// Bodies that have rested for a while sleep until something touches them or they are pushed.
    bool isSleeping() const;
    void sleep();
    void wakeUp();

    /// The world point the body turns about.
    glm::vec3 worldCenterOfMass() const;

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend struct detail::Access;

    void settingsChanged();

    std::unique_ptr<detail::BodyState> m_state;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_isKinematic = false;
    bool m_useGravity = true;
    std::uint32_t m_constraints = RigidbodyConstraints::None;
    glm::vec3 m_centerOfMass{0.0f};
    // Kept while the body is out of the world, and handed to it when it enters.
    glm::vec3 m_velocity{0.0f};
    glm::vec3 m_angularVelocity{0.0f};
};

}  // namespace engine::physics
