/*
 * Creates traffic cars when the spawner wakes and staggers their starts, then pauses or resumes
 * them as a group. Each usable car is kept in a list that the two group calls walk.
 */
#include "game/driving/car_spawner.h"

#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/driving/auto_car.h"
#include "game/progression/global_game_controller.h"

namespace game {

int CarSpawner::carsFor(int wanted, bool highQuality) {
    if (highQuality) {
        return wanted;
    }
    // Halves the number, rounding down: 7 wanted gives 3, and 1 gives none.
    return wanted < 2 ? 0 : wanted / 2;
}

void CarSpawner::awake() {
    delay = delayBetweenCars;
    spawnCars();
}

void CarSpawner::spawnCars() {
    if (carsList.empty()) {
        return;
    }
    const int count = carsFor(numberofCarsToSpawn, GlobalGameController::highQualitySettings);
    for (int i = 0; i < count; ++i) {
        const engine::content::AssetRef& pick =
            carsList[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(carsList.size())))];
        engine::GameObject* made = engine::content::Templates::instantiate(pick, &transform());
        AutoCar* traffic = made != nullptr ? made->getComponent<AutoCar>() : nullptr;
        // A template without the component uses up one of the count but adds no delay, so the next
        // good car takes its start time.
        if (traffic == nullptr) {
            engine::Log::error("The traffic car template " + pick.path + " has no AutoCar");
            continue;
        }
        traffic->delayStart = static_cast<float>(delay);
        // The delay must be set first, as driveBoy reads it when called. With 3 between cars, they
        // start after 3, 6 and 9 seconds.
        traffic->driveBoy();
        delay += delayBetweenCars;
        cars.emplace_back(traffic);
    }
}

void CarSpawner::pauseAllCars() {
    for (const engine::Ref<AutoCar>& car : cars) {
        if (AutoCar* c = car.get()) {
            c->stopMoving();
        }
    }
}

void CarSpawner::resumeAllCars() {
    for (const engine::Ref<AutoCar>& car : cars) {
        if (AutoCar* c = car.get()) {
            // Goes through the delayed start, so each car waits its own delay again and the
            // traffic stays staggered.
            c->driveBoy();
        }
    }
}

}  // namespace game
