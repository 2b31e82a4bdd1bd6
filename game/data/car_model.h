#pragma once

#include <cstdint>
#include <string>

#include "engine/io/plist_value.h"

namespace game {

/// One car of the static data: performance figures and prices. Shared and read-only once loaded.
class CarModel {
public:
    std::string carName;
    std::string carKey;
    std::int32_t durability = 0;
    std::int32_t speed = 0;
    std::int32_t steering = 0;
    std::int32_t acceleration = 0;
    std::int32_t price = 0;
    std::int32_t goldPrice = 0;

    /// Fills the car from its record; "priceGold" is optional. Throws DataError when the record lacks a
    /// required entry or holds a wrong kind.
    void initWithDic(const engine::io::Hashtable& record);
};

}  // namespace game
