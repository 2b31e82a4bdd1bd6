/*
 * Drives a car with Bullet's raycast vehicle. Input setters only store values, while changes to
 * settings or wheels drop the built vehicle. Each fixed step first calls ready(), which builds the
 * vehicle if needed, and then gives every wheel its engine force, brake and steering. update()
 * copies the simulated wheel poses to the model transforms. All of this shares one VehicleState,
 * whose per-wheel lists use Bullet's wheel index and whose body serial shows whether the vehicle
 * still belongs to the current Bullet body.
 */
#include "engine/physics/vehicle_controller.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/rigidbody.h"

namespace engine::physics {

using detail::Access;
using detail::toBt;
using detail::toGlm;

namespace detail {

namespace {

// Walks from the struck object's owner up through its parents, so the car itself and everything
// below it count as its parts.
bool partOf(const GameObject& car, const btCollisionObject* object) {
    const auto* owner = static_cast<const ObjectOwner*>(object->getUserPointer());
    // An object without an owner is reported as part of the car, so wheel rays pass through it.
    if (owner == nullptr) {
        return true;
    }
    const GameObject* o = owner->collider != nullptr ? &owner->collider->gameObject()
                          : owner->body != nullptr   ? &owner->body->gameObject()
                                                     : nullptr;
    for (; o != nullptr; o = o->parent()) {
        if (o == &car) {
            return true;
        }
    }
    return false;
}

// Wheel rays see every solid collider that is not part of the car itself, static ones included
// (Bullet's own caster only sees rigid bodies, and would see the car's body from inside).
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btCollisionWorld& world, const GameObject& car) : m_world(world), m_car(car) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Callback : btCollisionWorld::ClosestRayResultCallback {
            Callback(const btVector3& a, const btVector3& b, const GameObject& car)
                : ClosestRayResultCallback(a, b), car(car) {
                // Picks Bullet's GJK convex cast over its default ray test, which can miss grazing
                // hits.
                m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
            }
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
                // Objects without contact response, such as triggers, must not carry a wheel. The
                // base version is not called, so collision groups and masks play no part.
                return object->hasContactResponse() && !partOf(car, object);
            }
            const GameObject& car;
        };
        Callback callback(from, to, m_car);
        m_world.rayTest(from, to, callback);
        if (!callback.hasHit()) {
            // Null tells Bullet that the wheel is in the air.
            return nullptr;
        }
        result.m_hitPointInWorld = callback.m_hitPointWorld;
        result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
        // Bullet casts over rest length plus wheel radius and derives the suspension length from
        // this fraction. With 0.3 and 0.4, a fraction of 0.9 means 0.63 to the ground and a
        // suspension length of 0.23.
        result.m_distFraction = callback.m_closestHitFraction;
        return const_cast<btCollisionObject*>(callback.m_collisionObject);
    }

private:
    btCollisionWorld& m_world;
    const GameObject& m_car;
};

}  // namespace

/// The Bullet vehicle of a VehicleController, and what it was built from.
struct VehicleState {
    PhysicsWorld* world = nullptr;
    Ref<Rigidbody> body;
    // Compared with the live state's serial to notice that the Rigidbody now has a different
    // Bullet body.
    unsigned bodySerial = 0;
    // Declared before vehicle, which keeps a raw pointer to it: members are destroyed in reverse
    // order, so the vehicle goes first.
    std::unique_ptr<WheelRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    // wheels, steers, driven and corrections run in parallel, one entry per Bullet wheel; add to
    // all of them together.
    std::vector<Ref<Transform>> wheels;
    std::vector<bool> steers;
    std::vector<bool> driven;
    /// Turns a wheel's simulated rotation into its model's: simulated × correction = model.
    std::vector<glm::quat> corrections;

    void release() {
        if (vehicle && body) {
            // The vehicle is unregistered only from the body it was registered with. If that body
            // is gone or replaced, its successor's action list never held this vehicle.
            if (BodyState* b = Access::find(*body); b != nullptr && b->serial == bodySerial) {
                Access::state(*world).world.removeAction(vehicle.get());
                b->actions.erase(std::remove(b->actions.begin(), b->actions.end(), vehicle.get()),
                                 b->actions.end());
            }
        }
        // Same order as in destruction: the vehicle before the raycaster it points to.
        vehicle.reset();
        raycaster.reset();
    }
};

}  // namespace detail

VehicleController::VehicleController() = default;

// m_state stays empty, so a clone builds its own vehicle. Its wheel lists still name the source's
// wheels until remapReferences runs.
VehicleController::VehicleController(const VehicleController& other)
    : Component(other),
      m_settings(other.m_settings),
      m_throttle(other.m_throttle),
      m_brake(other.m_brake),
      m_steering(other.m_steering),
      m_frontWheels(other.m_frontWheels),
      m_rearWheels(other.m_rearWheels) {}

VehicleController::~VehicleController() {
    if (m_state) {
        m_state->release();
    }
}

void VehicleController::setSettings(const VehicleSettings& settings) {
    m_settings = settings;
    if (Rigidbody* rb = body()) {
        rb->setMass(m_settings.mass);
    }
    rebuild();
}

void VehicleController::setThrottle(float throttle) {
    m_throttle = std::clamp(throttle, -1.0f, 1.0f);
}

void VehicleController::setBrake(float brake) {
    m_brake = std::clamp(brake, 0.0f, 1.0f);
}

void VehicleController::setSteering(float steering) {
    m_steering = std::clamp(steering, -1.0f, 1.0f);
}

void VehicleController::setFrontWheels(std::vector<Ref<Transform>> wheels) {
    m_frontWheels = std::move(wheels);
    rebuild();
}

void VehicleController::setRearWheels(std::vector<Ref<Transform>> wheels) {
    m_rearWheels = std::move(wheels);
    rebuild();
}

Rigidbody* VehicleController::body() const {
    return getComponent<Rigidbody>();
}

float VehicleController::speed() const {
    Rigidbody* rb = body();
    return rb != nullptr ? rb->speed() : 0.0f;
}

float VehicleController::forwardSpeed() const {
    Rigidbody* rb = body();
    // Positive when moving forwards, negative in reverse, and zero when sliding straight sideways.
    return rb != nullptr ? glm::dot(rb->velocity(), transform().forward()) : 0.0f;
}

bool VehicleController::wheelGrounded(int index) const {
    // Indices count the front wheels first, then the rear ones, leaving out empty references.
    if (!m_state || !m_state->vehicle || index < 0 || index >= m_state->vehicle->getNumWheels()) {
        return false;
    }
    return m_state->vehicle->getWheelInfo(index).m_raycastInfo.m_isInContact;
}

void VehicleController::remapReferences(const CloneMap& map) {
    for (Ref<Transform>& w : m_frontWheels) {
        w = map.map(w);
    }
    for (Ref<Transform>& w : m_rearWheels) {
        w = map.map(w);
    }
}

// Only tears down; the next ready() builds again, so several changes between steps cost one build.
void VehicleController::rebuild() {
    if (m_state) {
        m_state->release();
    }
}

void VehicleController::onDisable() {
    rebuild();
}

// The Bullet vehicle is made on the first step that finds the car's body in the world, and made again
// whenever the body was rebuilt or the settings changed.
bool VehicleController::ready() {
    Rigidbody* rb = body();
    detail::BodyState* b = rb != nullptr ? Access::find(*rb) : nullptr;
    if (b == nullptr) {
        return false;
    }
    if (!m_state) {
        m_state = std::make_unique<detail::VehicleState>();
    }
    detail::VehicleState& s = *m_state;
    // All three must match: the same Rigidbody component can come back with a new Bullet body, and
    // the vehicle would then point to the old one.
    if (s.vehicle && s.body.get() == rb && s.bodySerial == b->serial) {
        return true;
    }
    s.release();
    if (rb->mass() != m_settings.mass) {
        rb->setMass(m_settings.mass);
        // Setting the mass notifies the world, which may replace the body's state, so the pointer
        // is fetched again before use.
        b = Access::find(*rb);
    }
    s.world = b->world;
    s.body = Ref<Rigidbody>(rb);
    s.bodySerial = b->serial;
    detail::WorldState& ws = Access::state(*s.world);
    s.raycaster = std::make_unique<detail::WheelRaycaster>(ws.world, gameObject());
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = m_settings.suspensionStiffness;
    tuning.m_suspensionCompression = m_settings.suspensionCompression;
    tuning.m_suspensionDamping = m_settings.suspensionDamping;
    // Bullet takes the travel in centimetres: 0.3 becomes 30.
    tuning.m_maxSuspensionTravelCm = m_settings.suspensionTravel * 100.0f;
    tuning.m_frictionSlip = m_settings.wheelFriction;
    // Caps each wheel at four times the car's weight, 39240 for a mass of 1000.
    tuning.m_maxSuspensionForce = m_settings.mass * 9.81f * 4.0f;
    s.vehicle = std::make_unique<btRaycastVehicle>(tuning, b->body.get(), s.raycaster.get());
    // Axis indices for right, up and forward: x, y and z.
    s.vehicle->setCoordinateSystem(0, 1, 2);
    s.wheels.clear();
    s.steers.clear();
    s.driven.clear();
    s.corrections.clear();
    Transform& chassis = transform();
    auto add = [&](const Ref<Transform>& wheel, bool front) {
        if (!wheel) {
            return;
        }
        // Position in the chassis's axes, with the rotation undone but no scale removed.
        glm::vec3 local = glm::inverse(chassis.rotation()) * (wheel->position() - chassis.position());
        // The wheel sits where it was modelled when the suspension is at rest.
        glm::vec3 connection = local - rb->centerOfMass() + glm::vec3(0, m_settings.suspensionRestLength, 0);
        // Bullet hangs the wheel down from the connection point, hence the rest length added
        // above: a wheel modelled at height 0.4 with rest length 0.3 connects at 0.7 and hangs at
        // 0.4 again. The reference points into Bullet's wheel array, which may move when another
        // wheel is added, so do not keep it beyond this call.
        btWheelInfo& info =
            s.vehicle->addWheel(toBt(connection), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                m_settings.suspensionRestLength, m_settings.wheelRadius, tuning, front);
        info.m_rollInfluence = m_settings.rollInfluence;
        s.wheels.push_back(wheel);
        s.steers.push_back(front);
        s.driven.push_back(front ? m_settings.driveFront : m_settings.driveRear);
        int index = s.vehicle->getNumWheels() - 1;
        // The wheel must be placed before its rotation is read; the correction is the inverse of
        // that rotation times the model's.
        s.vehicle->updateWheelTransform(index, false);
        glm::quat simulated = toGlm(s.vehicle->getWheelTransformWS(index).getRotation());
        s.corrections.push_back(glm::inverse(simulated) * wheel->rotation());
    };
    for (const Ref<Transform>& w : m_frontWheels) {
        add(w, true);
    }
    for (const Ref<Transform>& w : m_rearWheels) {
        add(w, false);
    }
    if (s.vehicle->getNumWheels() == 0) {
        // Logged once per build, since later steps return early from ready().
        Log::warning("VehicleController on '" + gameObject().name() + "' has no wheels");
    }
    ws.world.addAction(s.vehicle.get());
    // Recorded on the body as well as in the world; release() must undo both.
    b->actions.push_back(s.vehicle.get());
    return true;
}

void VehicleController::fixedUpdate() {
    if (!ready()) {
        return;
    }
    detail::VehicleState& s = *m_state;
    btRaycastVehicle& vehicle = *s.vehicle;
    btRigidBody& chassis = *Access::find(*s.body)->body;
    // A parked car must still feel throttle and steering at once.
    if (chassis.getActivationState() != DISABLE_DEACTIVATION) {
        chassis.forceActivationState(DISABLE_DEACTIVATION);
    }
    int wheels = vehicle.getNumWheels();
    if (wheels == 0) {
        return;
    }
    int drivenCount = static_cast<int>(std::count(s.driven.begin(), s.driven.end(), true));
    float along = forwardSpeed();
    // The engine force is shared: throttle 0.5 and force 4000 over two driven wheels give 1000
    // each. The floor of 1 avoids dividing by zero when no axle is driven.
    float push = m_throttle * m_settings.engineForce / static_cast<float>(std::max(drivenCount, 1));
    // At the limit only the push in that direction stops. Throttle the other way still works, so
    // the car can slow down.
    if ((m_throttle > 0.0f && along >= m_settings.maxSpeed) ||
        (m_throttle < 0.0f && along <= -m_settings.maxReverseSpeed)) {
        push = 0.0f;
    }
    float dt = Time::fixedDeltaTime();
    // Bullet brakes with a largest stopping impulse per wheel and step.
    float braking = m_brake * m_settings.brakeForce * dt / static_cast<float>(wheels);
    // Resistance times weight is a force, and times dt an impulse: 0.02 × 1000 × 9.81 × 0.02 over
    // four wheels is 0.981 each.
    float coasting = m_settings.rollingResistance * m_settings.mass * 9.81f * dt / static_cast<float>(wheels);
    float steer = glm::radians(m_steering * m_settings.maxSteeringAngle);
    for (int i = 0; i < wheels; ++i) {
        // Any brake input cuts the engine, so the two never work against each other.
        bool drives = s.driven[static_cast<std::size_t>(i)] && m_brake <= 0.0f;
        vehicle.applyEngineForce(drives ? push : 0.0f, i);
        // Rolling resistance acts on wheels that are not being pushed, which lets the car roll to
        // a stop without throttle.
        float idle = drives && push != 0.0f ? 0.0f : coasting;
        // The larger of the two applies, not their sum.
        vehicle.setBrake(std::max(braking, idle), i);
        vehicle.setSteeringValue(s.steers[static_cast<std::size_t>(i)] ? steer : 0.0f, i);
    }
}

void VehicleController::update() {
    // Until the first build, and after a release, the model wheels stay where they are.
    if (!m_state || !m_state->vehicle) {
        return;
    }
    detail::VehicleState& s = *m_state;
    for (int i = 0; i < s.vehicle->getNumWheels(); ++i) {
        Transform* wheel = s.wheels[static_cast<std::size_t>(i)].get();
        // A wheel destroyed since the build is skipped, but keeps its slot so that the other
        // indices still match.
        if (wheel == nullptr) {
            continue;
        }
        // Bullet clears the contact flag when it places a wheel; the step's answer is kept for callers.
        btWheelInfo& info = s.vehicle->getWheelInfo(i);
        bool contact = info.m_raycastInfo.m_isInContact;
        s.vehicle->updateWheelTransform(i, false);
        info.m_raycastInfo.m_isInContact = contact;
        const btTransform& pose = s.vehicle->getWheelTransformWS(i);
        wheel->setPosition(toGlm(pose.getOrigin()));
        // Rotation times correction restores the modelled orientation, whichever way the wheel's
        // own axes point.
        wheel->setRotation(toGlm(pose.getRotation()) * s.corrections[static_cast<std::size_t>(i)]);
    }
}

}  // namespace engine::physics
