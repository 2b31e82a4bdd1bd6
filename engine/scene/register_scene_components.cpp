#include "engine/scene/register_scene_components.h"

#include "engine/content/component_registry.h"
#include "engine/physics/vehicle_controller.h"
#include "engine/scene/camera.h"
#include "engine/scene/highlighter.h"
#include "engine/scene/light.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/scene/object_pool.h"
#include "engine/scene/target_indicator.h"
#include "engine/scene/vehicle_touch_controls.h"
#include "engine/scene/waypoint_path.h"
#include "engine/ui/joystick.h"
#include "engine/ui/selectable.h"

namespace engine::scene {

void registerSceneComponents(content::ComponentRegistry& registry) {
    registry.enumeration<LightType>(
        "LightType",
        {{"Directional", LightType::Directional}, {"Point", LightType::Point}, {"Spot", LightType::Spot}});
    registry.enumeration<PrimitiveShape>("PrimitiveShape", {{"Box", PrimitiveShape::Box},
                                                            {"Plane", PrimitiveShape::Plane},
                                                            {"Cylinder", PrimitiveShape::Cylinder},
                                                            {"Capsule", PrimitiveShape::Capsule},
                                                            {"Sphere", PrimitiveShape::Sphere},
                                                            {"Quad", PrimitiveShape::Quad}});
    registry.enumeration<HighlightMode>("HighlightMode", {{"Off", HighlightMode::Off},
                                                          {"Constant", HighlightMode::Constant},
                                                          {"Flashing", HighlightMode::Flashing}});

    registry.type<Camera>("Camera")
        .field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("depth", &Camera::depth)
        .field("backgroundColor", &Camera::backgroundColor)
        .field("cullingMask", &Camera::cullingMask);
    registry.type<Light>("Light")
        .field("type", &Light::type)
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("range", &Light::range)
        .field("spotAngle", &Light::spotAngle)
        .field("shadows", &Light::shadows);
    registry.type<SceneLook>("SceneLook")
        .field("skyboxName", &SceneLook::skyboxName)
        .field("skyColor", &SceneLook::skyColor)
        .field("ambientLight", &SceneLook::ambientLight)
        .field("fog", &SceneLook::fog)
        .field("fogColor", &SceneLook::fogColor)
        .field("fogDensity", &SceneLook::fogDensity);
    registry.type<MeshRenderer>("MeshRenderer")
        .field("shape", &MeshRenderer::shape)
        .field("color", &MeshRenderer::color)
        .field("material", &MeshRenderer::material)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("receiveShadows", &MeshRenderer::receiveShadows);
    registry.type<ObjectPool>("ObjectPool")
        .field("poolName", &ObjectPool::poolName)
        .field("prefab", &ObjectPool::prefab)
        .field("preloadAmount", &ObjectPool::preloadAmount)
        .method("spawnedCount", &ObjectPool::spawnedCount)
        .method("despawnedCount", &ObjectPool::despawnedCount);
    registry.type<WaypointPath>("WaypointPath")
        .field("waypoints", &WaypointPath::waypoints)
        .field("closed", &WaypointPath::closed)
        .method("count", &WaypointPath::count);
    registry.type<PathMover>("PathMover")
        .field("path", &PathMover::path)
        .field("speed", &PathMover::speed)
        .field("loop", &PathMover::loop)
        .field("faceDirection", &PathMover::faceDirection)
        .field("turnSpeed", &PathMover::turnSpeed)
        .field("moveOnStart", &PathMover::moveOnStart)
        .method("startMoving", &PathMover::startMoving)
        .method("pause", &PathMover::pause)
        .method("resume", &PathMover::resume)
        .method("stopMoving", &PathMover::stopMoving)
        .method("isMoving", &PathMover::isMoving);
    registry.type<VehicleTouchControls>("VehicleTouchControls")
        .field("joystick", &VehicleTouchControls::joystick)
        .field("throttlePedal", &VehicleTouchControls::throttlePedal)
        .field("brakePedal", &VehicleTouchControls::brakePedal)
        .field("reverseBelowSpeed", &VehicleTouchControls::reverseBelowSpeed)
        .field(
            "vehicle",
            [](VehicleTouchControls& c, Ref<physics::VehicleController> car) { c.setVehicle(car.get()); },
            [](const VehicleTouchControls& c) { return Ref<physics::VehicleController>(c.vehicle()); })
        .method("steeringInput", &VehicleTouchControls::steeringInput)
        .method("driveInput", &VehicleTouchControls::driveInput);
    registry.type<OutlineRenderer>("OutlineRenderer");
    registry.type<Highlighter>("Highlighter")
        .field("mode", &Highlighter::mode)
        .field("constantColor", &Highlighter::constantColor)
        .field("flashingFrom", &Highlighter::flashingFrom)
        .field("flashingTo", &Highlighter::flashingTo)
        .field("flashingFrequency", &Highlighter::flashingFrequency)
        .field("seeThrough", &Highlighter::seeThrough);
    registry.type<TargetIndicator>("TargetIndicator")
        .field("target", &TargetIndicator::target)
        .field("offset", &TargetIndicator::offset)
        .field("color", &TargetIndicator::color)
        .field("edgeMargin", &TargetIndicator::edgeMargin)
        .method("shown", &TargetIndicator::shown);
}

}  // namespace engine::scene
