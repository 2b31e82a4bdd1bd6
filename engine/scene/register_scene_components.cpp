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

namespace {

void addSceneTypes(content::ComponentRegistry& registry) {
    registry.enumeration<LightType>("LightType", ENGINE_ENUMERATORS(LightType, Directional, Point, Spot));
    registry.enumeration<PrimitiveShape>(
        "PrimitiveShape", ENGINE_ENUMERATORS(PrimitiveShape, Box, Plane, Cylinder, Capsule, Sphere, Quad));
    registry.enumeration<HighlightMode>("HighlightMode",
                                        ENGINE_ENUMERATORS(HighlightMode, Off, Constant, Flashing));

    registry.type<Camera>("Camera").fields(ENGINE_MEMBERS(Camera, fieldOfView, nearClipPlane, farClipPlane,
                                                          depth, backgroundColor, cullingMask));
    registry.type<Light>("Light").fields(
        ENGINE_MEMBERS(Light, type, color, intensity, range, spotAngle, shadows));
    registry.type<SceneLook>("SceneLook")
        .fields(ENGINE_MEMBERS(SceneLook, skyboxName, skyColor, ambientLight, fog, fogColor, fogDensity));
    registry.type<MeshRenderer>("MeshRenderer")
        .fields(ENGINE_MEMBERS(MeshRenderer, shape, color, material, castShadows, receiveShadows));
    registry.type<ObjectPool>("ObjectPool")
        .fields(ENGINE_MEMBERS(ObjectPool, poolName, prefab, preloadAmount))
        .methods(ENGINE_MEMBERS(ObjectPool, spawnedCount, despawnedCount));
    registry.type<WaypointPath>("WaypointPath")
        .fields(ENGINE_MEMBERS(WaypointPath, waypoints, closed))
        .methods(ENGINE_MEMBERS(WaypointPath, count));
    registry.type<PathMover>("PathMover")
        .fields(ENGINE_MEMBERS(PathMover, path, speed, loop, faceDirection, turnSpeed, moveOnStart))
        .methods(ENGINE_MEMBERS(PathMover, startMoving, pause, resume, stopMoving, isMoving));
    registry.type<VehicleTouchControls>("VehicleTouchControls")
        .fields(ENGINE_MEMBERS(VehicleTouchControls, joystick, throttlePedal, brakePedal, reverseBelowSpeed))
        .field(
            "vehicle",
            [](VehicleTouchControls& c, Ref<physics::VehicleController> car) { c.setVehicle(car.get()); },
            [](const VehicleTouchControls& c) { return Ref<physics::VehicleController>(c.vehicle()); })
        .methods(ENGINE_MEMBERS(VehicleTouchControls, steeringInput, driveInput));
    registry.type<OutlineRenderer>("OutlineRenderer");
    registry.type<Highlighter>("Highlighter")
        .fields(ENGINE_MEMBERS(Highlighter, mode, constantColor, flashingFrom, flashingTo, flashingFrequency,
                               seeThrough));
    registry.type<TargetIndicator>("TargetIndicator")
        .fields(ENGINE_MEMBERS(TargetIndicator, target, offset, color, edgeMargin))
        .methods(ENGINE_MEMBERS(TargetIndicator, shown));
}

}  // namespace

void registerSceneComponents(content::ComponentRegistry& registry) {
    registry.include(&addSceneTypes);
}

}  // namespace engine::scene
