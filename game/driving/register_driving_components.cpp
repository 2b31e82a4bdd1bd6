/*
 * Makes the driving components known to the engine by name. registerDrivingComponents hands
 * addDriving to the registry; addDriving registers the mission and traffic components, exposes two
 * singletons to automation and installs the link through which the zombie code reaches the driving
 * mission. The strings are separate from the C++ names, so renaming a member does not rename its
 * entry, and whatever refers to the string depends on it staying the same.
 */
#include "game/driving/register_driving_components.h"

#include <memory>

#include "engine/automation/singletons.h"
#include "engine/content/component_registry.h"
#include "game/characters/zombie_spawner.h"
#include "game/driving/auto_car.h"
#include "game/driving/car_city_damage.h"
#include "game/driving/car_rolled_over.h"
#include "game/driving/car_smooth_follow.h"
#include "game/driving/car_spawner.h"
#include "game/driving/control_point.h"
#include "game/driving/driving_game_controller.h"
#include "game/driving/driving_level_ui_handler.h"
#include "game/driving/driving_mission_link.h"
#include "game/driving/finish_line_script.h"
#include "game/driving/object_movment.h"
#include "game/driving/rotation_controller.h"
#include "game/driving/smooth_follow.h"

namespace game {

namespace {

void registerMission(engine::content::ComponentRegistry& registry) {
    using C = DrivingGameController;
    // spawnVehicle, the car key and the wreck flag have no entry, so Init is the registered way to
    // get a car. A currentCarHealth set beforehand is replaced by the stored health when the car
    // spawns.
    registry.type<C>("DrivingGameController")
        .field("carStartPoint", &C::carStartPoint)
        .field("zombieSpawner", &C::zombieSpawner)
        .field("car", &C::car)
        .field("mainCamera", &C::mainCamera)
        .field("joyStick", &C::joyStick)
        .field("totalZombiesKilled", &C::totalZombiesKilled)
        .field("totalCarHealth", &C::totalCarHealth)
        .field("currentCarHealth", &C::currentCarHealth)
        .field("initialTimer", &C::initialTimer)
        .field("_alreadyShowedMsg", &C::_alreadyShowedMsg)
        .method("getInitialTimer", &C::getInitialTimer)
        .method("Init", &C::Init)
        .method("damageCar", &C::damageCar)
        .method("aZombieWasKilled", &C::aZombieWasKilled);
    using U = DrivingLevelUIHandler;
    // The touch controls are a private Ref, so two lambdas go through the setter and the getter
    // where the other fields use a member pointer.
    registry.type<U>("DrivingLevelUIHandler")
        .field("speedText", &U::speedText)
        .field("healthBar", &U::healthBar)
        .field("zombiesKilled", &U::zombiesKilled)
        .field("timeString", &U::timeString)
        .field("directionArrow", &U::directionArrow)
        .field(
            "easyTouchDriverCvas",
            [](U& u, engine::Ref<engine::GameObject> controls) { u.setEasyTouchDriverCvas(controls.get()); },
            [](const U& u) { return engine::Ref<engine::GameObject>(u.easyTouchDriverCvas()); })
        .field("_carRigidBody", &U::_carRigidBody);
    // Has no fields to set: whether the line was crossed is private state that starts out false.
    registry.type<FinishLineScript>("FinishLineScript");
    registry.type<CarCityDamage>("CarCityDamage");
    registry.type<CarRolledOver>("CarRolledOver").field("isCarUpsideDown", &CarRolledOver::isCarUpsideDown);
}

void registerTraffic(engine::content::ComponentRegistry& registry) {
    // The two delays and the car count are ints, so a fraction such as 2.5 cannot be held.
    registry.type<CarSpawner>("CarSpawner")
        .field("delayBetweenCars", &CarSpawner::delayBetweenCars)
        .field("numberofCarsToSpawn", &CarSpawner::numberofCarsToSpawn)
        .field("delay", &CarSpawner::delay)
        .field("carsList", &CarSpawner::carsList)
        .field("cars", &CarSpawner::cars)
        .method("spawnCars", &CarSpawner::spawnCars)
        .method("pauseAllCars", &CarSpawner::pauseAllCars)
        .method("resumeAllCars", &CarSpawner::resumeAllCars);
    registry.type<AutoCar>("AutoCar")
        .field("myMove", &AutoCar::myMove)
        .field("delayStart", &AutoCar::delayStart)
        .method("driveBoy", &AutoCar::driveBoy)
        .method("startMoving", &AutoCar::startMoving)
        .method("stopMoving", &AutoCar::stopMoving)
        .method("moveAgain", &AutoCar::moveAgain);
    // Setting startfollow to true has the same effect as calling Init. A target is needed as well:
    // without one, the first physics step after starting logs an error and disables the component.
    registry.type<SmoothFollow>("SmoothFollow")
        .field("startfollow", &SmoothFollow::startfollow)
        .field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("positionDamping", &SmoothFollow::positionDamping)
        .field("rotationDamping", &SmoothFollow::rotationDamping)
        .field("rBody", &SmoothFollow::rBody)
        .method("Init", &SmoothFollow::Init);
    registry.type<CarSmoothFollow>("CarSmoothFollow")
        .field("followTarget", &CarSmoothFollow::followTarget)
        .field("distanceToTarget", &CarSmoothFollow::distanceToTarget)
        .field("heightOffset", &CarSmoothFollow::heightOffset)
        .field("rotationDamp", &CarSmoothFollow::rotationDamp)
        .field("positionDamp", &CarSmoothFollow::positionDamp)
        .field("yPosOffset", &CarSmoothFollow::yPosOffset);
    // The component's own transform replaces tr when it wakes, so a value given before that does
    // not last.
    registry.type<RotationController>("RotationController")
        .field("speedX", &RotationController::speedX)
        .field("speedY", &RotationController::speedY)
        .field("speedZ", &RotationController::speedZ)
        .field("tr", &RotationController::tr);
    // The height and duration of the movement are fixed in the code, so there is nothing to set.
    registry.type<ObjectMovment>("ObjectMovment");
    // npcDelay is redrawn on waking, so the bounds are the values to set. With both left at their
    // default of 2, the delay is 2.
    registry.type<ControlPoint>("ControlPoint")
        .field("npcDelay", &ControlPoint::npcDelay)
        .field("npcDelayMax", &ControlPoint::npcDelayMax)
        .field("npcDelayMin", &ControlPoint::npcDelayMin);
}

void addDriving(engine::content::ComponentRegistry& registry) {
    registerMission(registry);
    registerTraffic(registry);
    // Both singletons are exposed under the same names as their component types.
    engine::automation::Singletons::expose<DrivingGameController>("DrivingGameController");
    engine::automation::Singletons::expose<CarSpawner>("CarSpawner");
    // The link holds no state and looks up the controller on each call, so one instance can serve
    // one scene after another. Its ownership passes to DrivingLink.
    DrivingLink::install(std::make_unique<DrivingMissionLink>());
}

}  // namespace

void registerDrivingComponents(engine::content::ComponentRegistry& registry) {
    // addDriving is passed by address, so the registry makes the call.
    registry.include(&addDriving);
}

}  // namespace game
