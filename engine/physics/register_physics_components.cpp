/*
 * Describes the physics components to the content registry, giving each type a name, its fields
 * and its callable methods. The work is split by theme into four helpers, which addPhysicsTypes
 * runs in a fixed order, and registerPhysicsComponents hands that function to the registry. Fields
 * are given either as a setter and getter pair, so that writes pass through the component's own
 * code, or as plain members listed in bulk. Collider types and the character controller name
 * Collider as their base, and Collider is described before them.
 */
#include "engine/physics/register_physics_components.h"

#include "engine/content/component_registry.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/character_motor.h"
#include "engine/physics/follow_camera.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/mesh_shape_codecs.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/vehicle_controller.h"

namespace engine::physics {

namespace {

// Collider comes first because the four shapes after it name it as their base; what they share,
// such as isTrigger and center, is listed once there and not repeated.
void addColliders(content::ComponentRegistry& registry) {
    registry.type<Collider>("Collider")
        .field("isTrigger", &Collider::setIsTrigger, &Collider::isTrigger)
        .field("center", &Collider::setCenter, &Collider::center)
        .method("closestPoint", [](Collider& c, glm::vec3 p) { return c.closestPoint(p); });
    registry.type<BoxCollider>("BoxCollider")
        .base<Collider>()
        .field("size", &BoxCollider::setSize, &BoxCollider::size);
    registry.type<SphereCollider>("SphereCollider")
        .base<Collider>()
        .field("radius", &SphereCollider::setRadius, &SphereCollider::radius);
    registry.type<CapsuleCollider>("CapsuleCollider")
        .base<Collider>()
        .field("radius", &CapsuleCollider::setRadius, &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::setHeight, &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::setDirection, &CapsuleCollider::direction);
    // Boxes and triangles are two separate fields, each with its own setter, so a mesh collider's
    // content can be given in either form.
    registry.type<MeshCollider>("MeshCollider")
        .base<Collider>()
        .field("boxes", &MeshCollider::setBoxes, &MeshCollider::boxes)
        .field("triangles", &MeshCollider::setTriangles, &MeshCollider::triangles);
}

// Describes ForceMode ahead of Rigidbody, whose addForce and addTorque take it as a parameter.
void addBodies(content::ComponentRegistry& registry) {
    // The enumerators are listed by hand, so one added to ForceMode has to be added here too
    // before content can name it.
    registry.enumeration<ForceMode>(
        "ForceMode", ENGINE_ENUMERATORS(ForceMode, Force, Acceleration, Impulse, VelocityChange));
    // Each field is a setter and getter pair, with the setter first. The strings are separate from
    // the C++ names, so renaming a member leaves the registered name as it was. The lambdas for
    // addForce and addTorque spell out both parameters, so the mode is always an explicit argument
    // of the registered method.
    registry.type<Rigidbody>("Rigidbody")
        .field("mass", &Rigidbody::setMass, &Rigidbody::mass)
        .field("drag", &Rigidbody::setDrag, &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::setAngularDrag, &Rigidbody::angularDrag)
        .field("isKinematic", &Rigidbody::setIsKinematic, &Rigidbody::isKinematic)
        .field("useGravity", &Rigidbody::setUseGravity, &Rigidbody::useGravity)
        .field("freezeRotation", &Rigidbody::setFreezeRotation, &Rigidbody::freezeRotation)
        .field("constraints", &Rigidbody::setConstraints, &Rigidbody::constraints)
        .field("centerOfMass", &Rigidbody::setCenterOfMass, &Rigidbody::centerOfMass)
        .field("velocity", &Rigidbody::setVelocity, &Rigidbody::velocity)
        .field("angularVelocity", &Rigidbody::setAngularVelocity, &Rigidbody::angularVelocity)
        .method("addForce", [](Rigidbody& b, glm::vec3 force, ForceMode mode) { b.addForce(force, mode); })
        .method("addTorque",
                [](Rigidbody& b, glm::vec3 torque, ForceMode mode) { b.addTorque(torque, mode); })
        .methods(ENGINE_MEMBERS(Rigidbody, isSleeping, sleep, wakeUp, speed));
}

// CharacterController is described as a Collider and so takes the base's fields as well, while
// CharacterMotor is registered with no base.
void addCharacters(content::ComponentRegistry& registry) {
    registry.type<CharacterController>("CharacterController")
        .base<Collider>()
        .field("radius", &CharacterController::setRadius, &CharacterController::radius)
        .field("height", &CharacterController::setHeight, &CharacterController::height)
        .field("slopeLimit", &CharacterController::setSlopeLimit, &CharacterController::slopeLimit)
        .field("stepOffset", &CharacterController::setStepOffset, &CharacterController::stepOffset)
        .field("skinWidth", &CharacterController::setSkinWidth, &CharacterController::skinWidth)
        .field("minMoveDistance", &CharacterController::setMinMoveDistance,
               &CharacterController::minMoveDistance)
        .methods(ENGINE_MEMBERS(CharacterController, move, isGrounded, velocity));
    // The motor's fields are bound directly as members, with no setter in between, so a value
    // written through them takes effect only when the motor next reads it.
    registry.type<CharacterMotor>("CharacterMotor")
        .fields(ENGINE_MEMBERS(CharacterMotor, inputMoveDirection, inputJump, boostMults, canControl,
                               maxForwardSpeed, maxSidewaysSpeed, maxBackwardsSpeed, maxGroundAcceleration,
                               maxAirAcceleration, gravity, maxFallSpeed, jumpEnabled, jumpHeight))
        .methods(ENGINE_MEMBERS(CharacterMotor, velocity, isGrounded));
}

// Holds the vehicle and also the follow camera, two types that are registered independently of
// each other.
void addVehicles(content::ComponentRegistry& registry) {
    // Controls such as throttle and steering are fields of the component itself. The tuning values
    // are members of VehicleSettings, and partsOf ties them to the setSettings and settings pair,
    // through which the struct is written and read as a whole.
    registry.type<VehicleController>("VehicleController")
        .field("throttle", &VehicleController::setThrottle, &VehicleController::throttle)
        .field("brake", &VehicleController::setBrake, &VehicleController::brake)
        .field("steering", &VehicleController::setSteering, &VehicleController::steering)
        .field("frontWheels", &VehicleController::setFrontWheels, &VehicleController::frontWheels)
        .field("rearWheels", &VehicleController::setRearWheels, &VehicleController::rearWheels)
        .methods(ENGINE_MEMBERS(VehicleController, speed, speedKmh, forwardSpeed))
        .partsOf(
            &VehicleController::setSettings, &VehicleController::settings,
            ENGINE_MEMBERS(VehicleSettings, mass, engineForce, maxSpeed, maxReverseSpeed, brakeForce,
                           maxSteeringAngle, rollingResistance, suspensionRestLength, suspensionStiffness,
                           suspensionDamping, suspensionCompression, suspensionTravel, wheelRadius,
                           wheelFriction, rollInfluence, driveFront, driveRear));
    // The camera stores its target as a plain Transform pointer, while the registered field deals
    // in Ref<Transform>, so two small lambdas convert in each direction. The remaining fields need
    // no conversion and are bound directly.
    registry.type<FollowCamera>("FollowCamera")
        .field(
            "target", [](FollowCamera& f, Ref<Transform> t) { f.setTarget(t.get()); },
            [](const FollowCamera& f) { return Ref<Transform>(f.target()); })
        .fields(ENGINE_MEMBERS(FollowCamera, distance, height, lookHeight, positionDamping, rotationDamping))
        .methods(ENGINE_MEMBERS(FollowCamera, snap));
}

// Keeps addColliders ahead of addCharacters, so that Collider is already described when
// CharacterController names it as its base. A new group of physics types needs a call here to be
// registered.
void addPhysicsTypes(content::ComponentRegistry& registry) {
    addColliders(registry);
    addBodies(registry);
    addCharacters(registry);
    addVehicles(registry);
}

}  // namespace

void registerPhysicsComponents(content::ComponentRegistry& registry) {
    // Passes the function itself instead of calling it, which leaves running it to the registry.
    registry.include(&addPhysicsTypes);
}

}  // namespace engine::physics
