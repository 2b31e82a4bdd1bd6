#pragma once

#include <vector>

#include "engine/content/asset_ref.h"
#include "engine/core/ref.h"
#include "engine/core/singleton.h"
#include "game/gameplay/traffic_control.h"

namespace game {

class AutoCar;

/// Fills the scene's streets with traffic when it is created: cars picked at random from its templates,
/// starting one after another, half as many on a weak device. They stop and go with the mission's pause.
class CarSpawner : public engine::ExpiringSingleton<CarSpawner>, public TrafficControl {
public:
    /// Seconds between the starts of two cars.
    int delayBetweenCars = 5;
    /// Cars on a device with the high-quality settings.
    int numberofCarsToSpawn = 10;
    /// The start delay handed to the next car.
    int delay = 1;
    /// The car templates to pick from.
    std::vector<engine::content::AssetRef> carsList;
    /// The cars spawned.
    std::vector<engine::Ref<AutoCar>> cars;

    void spawnCars();
    void pauseAllCars() override;
    void resumeAllCars() override;

    /// How many cars a spawner of `wanted` cars makes on a device of this quality.
    static int carsFor(int wanted, bool highQuality);

protected:
    void awake() override;
};

}  // namespace game
