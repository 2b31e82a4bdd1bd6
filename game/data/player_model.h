#pragma once

#include <string>

#include "engine/io/plist_value.h"

namespace game {

/// The player section of the static data; it holds nothing the game reads yet.
class PlayerModel {
public:
    std::string playerKey = "player";

    /// Reads nothing from the section.
    void initWithDic(const engine::io::Hashtable&) {}
};

}  // namespace game
