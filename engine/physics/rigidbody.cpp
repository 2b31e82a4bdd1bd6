/*
 * Keeps a body's settings in plain members and passes them to a Bullet body, which is reachable
 * only while m_state is set. Enabling asks the world to add the body; disabling or destroying
 * removes it through the world recorded in the state. Getters for motion prefer the live Bullet
 * values and fall back to the stored ones. Forces, sleep and waking act on a live, non-kinematic
 * body and are otherwise dropped, not saved for later.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine::physics {

using detail::toBt;
using detail::toGlm;

namespace {

// Bullet treats a mass of zero as a static body, so a dynamic one must stay above it.
constexpr float kMinimumMass = 1e-4f;

}  // namespace

Rigidbody::Rigidbody() = default;

// m_state is left empty, so the copy starts outside the world and must be enabled to enter it.
// Velocities come through the getters because the stored members do not follow the simulation.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      m_mass(other.m_mass),
      m_drag(other.m_drag),
      m_angularDrag(other.m_angularDrag),
      m_isKinematic(other.m_isKinematic),
      m_useGravity(other.m_useGravity),
      m_constraints(other.m_constraints),
      m_centerOfMass(other.m_centerOfMass),
      m_velocity(other.velocity()),
      m_angularVelocity(other.angularVelocity()) {}

Rigidbody::~Rigidbody() {
    if (m_state) {
        m_state->world->removeBody(*this);
    }
}

void Rigidbody::onEnable() {
    PhysicsWorld::get().addBody(*this);
}

void Rigidbody::onDisable() {
    if (m_state) {
        m_state->world->removeBody(*this);
    }
}

void Rigidbody::settingsChanged() {
    if (m_state) {
        m_state->world->bodySettingsChanged(*this);
    }
}

void Rigidbody::setMass(float mass) {
    m_mass = std::max(mass, kMinimumMass);
    settingsChanged();
}

void Rigidbody::setDrag(float drag) {
    // Only stored: unlike the mass, a new drag does not notify the world.
    m_drag = std::max(drag, 0.0f);
}

void Rigidbody::setAngularDrag(float drag) {
    m_angularDrag = std::max(drag, 0.0f);
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic == m_isKinematic) {
        return;
    }
    m_isKinematic = kinematic;
    settingsChanged();
}

void Rigidbody::setUseGravity(bool use) {
    if (use == m_useGravity) {
        return;
    }
    m_useGravity = use;
    settingsChanged();
}

void Rigidbody::setFreezeRotation(bool freeze) {
    if (freeze) {
        setConstraints(m_constraints | RigidbodyConstraints::FreezeRotation);
    } else {
        setConstraints(m_constraints & ~RigidbodyConstraints::FreezeRotation);
    }
}

void Rigidbody::setConstraints(std::uint32_t constraints) {
    // Drops bits outside the six axes: 0xFF becomes 126.
    m_constraints = constraints & RigidbodyConstraints::FreezeAll;
    if (m_constraints & RigidbodyConstraints::FreezeRotation) {
        m_angularVelocity = glm::vec3(0.0f);
    }
    settingsChanged();
}

void Rigidbody::setCenterOfMass(glm::vec3 local) {
    m_centerOfMass = local;
    settingsChanged();
}

glm::vec3 Rigidbody::velocity() const {
    return m_state ? toGlm(m_state->body->getLinearVelocity()) : m_velocity;
}

void Rigidbody::setVelocity(glm::vec3 velocity) {
    m_velocity = velocity;
    if (m_state && !m_isKinematic) {
        // The factor scales each axis, so (1, 0, 1) turns a velocity of (3, 5, 0) into (3, 0, 0).
        // Bullet does not apply it in setLinearVelocity itself.
        m_state->body->setLinearVelocity(toBt(velocity) * m_state->body->getLinearFactor());
        m_state->body->activate(true);
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    return m_state ? toGlm(m_state->body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::setAngularVelocity(glm::vec3 velocity) {
    m_angularVelocity = velocity;
    if (m_state && !m_isKinematic) {
        m_state->body->setAngularVelocity(toBt(velocity) * m_state->body->getAngularFactor());
        m_state->body->activate(true);
    }
}

glm::vec3 Rigidbody::pointVelocity(glm::vec3 worldPoint) const {
    if (!m_state) {
        return m_velocity;
    }
    const btRigidBody& body = *m_state->body;
    // Bullet wants the offset from the centre of mass in world axes and returns v + ω × r. A spin
    // of (0, 0, 2) at offset (1, 0, 0) adds (0, 2, 0).
    return toGlm(body.getVelocityInLocalPoint(toBt(worldPoint) - body.getCenterOfMassPosition()));
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    if (m_state) {
        return toGlm(m_state->body->getCenterOfMassPosition());
    }
    return transform().transformPoint(m_centerOfMass);
}

void Rigidbody::addForce(glm::vec3 force, ForceMode mode) {
    if (!m_state || m_isKinematic) {
        return;
    }
    btRigidBody& body = *m_state->body;
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass again: with mass 2, an acceleration of 3 becomes 6
            // newtons and moves the body at 3.
            body.applyCentralForce(toBt(force * m_mass));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + toBt(force) * body.getLinearFactor());
            break;
    }
}

void Rigidbody::addRelativeForce(glm::vec3 force, ForceMode mode) {
    // Only the direction is turned into world axes; addForce does the rest, including the early
    // return.
    addForce(transform().transformDirection(force), mode);
}

void Rigidbody::addForceAtPosition(glm::vec3 force, glm::vec3 position, ForceMode mode) {
    if (!m_state || m_isKinematic) {
        return;
    }
    btRigidBody& body = *m_state->body;
    body.activate(true);
    // The lever arm, in world axes. A force whose line passes through the centre of mass does not
    // turn the body.
    btVector3 arm = toBt(position) - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(toBt(force), arm);
            break;
        case ForceMode::Acceleration:
            body.applyForce(toBt(force * m_mass), arm);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(toBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            // An impulse of mass × change gives the centre exactly that change in velocity; the
            // spin it adds still depends on the inertia.
            body.applyImpulse(toBt(force * m_mass), arm);
            break;
    }
}

void Rigidbody::addTorque(glm::vec3 torque, ForceMode mode) {
    if (!m_state || m_isKinematic) {
        return;
    }
    btRigidBody& body = *m_state->body;
    body.activate(true);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(toBt(torque));
            break;
        case ForceMode::Acceleration:
            // An angular acceleration over the coming step, whatever the body's inertia.
            body.setAngularVelocity(body.getAngularVelocity() +
                                    toBt(torque * Time::fixedDeltaTime()) * body.getAngularFactor());
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(toBt(torque));
            break;
        case ForceMode::VelocityChange:
            // Setting the velocity directly bypasses the inertia, so the frozen axes must be
            // masked by hand.
            body.setAngularVelocity(body.getAngularVelocity() + toBt(torque) * body.getAngularFactor());
            break;
    }
}

bool Rigidbody::isSleeping() const {
    return m_state && m_state->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::sleep() {
    if (m_state && !m_isKinematic) {
        btRigidBody& body = *m_state->body;
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Bullet ignores this in the DISABLE_DEACTIVATION state, which VehicleController forces on
        // its chassis; such a body is only stopped.
        body.setActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::wakeUp() {
    if (m_state && !m_isKinematic) {
        m_state->body->activate(true);
    }
}

}  // namespace engine::physics
