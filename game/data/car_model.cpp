/*
 * Copies a car's record into its fields one by one; a bad entry throws at once, leaving the fields
 * after it unchanged.
 */
#include "game/data/car_model.h"

#include "game/data/data_reading.h"

namespace game {

void CarModel::initWithDic(const engine::io::Hashtable& record) {
    // Read first so that errors in the later entries can name the car.
    carKey = requireText(record, "carKey", "Car record");
    const std::string recordName = "Car " + carKey;
    carName = requireText(record, "name", recordName);
    durability = requireInt(record, "durability", recordName);
    speed = requireInt(record, "speed", recordName);
    steering = requireInt(record, "steering", recordName);
    acceleration = requireInt(record, "acceleration", recordName);
    price = requireInt(record, "price", recordName);
    // Without this entry goldPrice keeps its default of 0.
    if (record->find("priceGold") != record->end()) {
        goldPrice = requireInt(record, "priceGold", recordName);
    }
}

}  // namespace game
