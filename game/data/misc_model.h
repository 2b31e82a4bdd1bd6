#pragma once

#include <string>

#include "engine/io/plist_value.h"

namespace game {

/// The misc section of the static data; it holds nothing the game reads yet.
class MiscModel {
public:
    std::string miscModelKey = "misc";

    /// Reads nothing from the section.
    void initWithDic(const engine::io::Hashtable&) {}
};

}  // namespace game
