/*
 * Draws an index from 0 to 3, the upper bound being exclusive, and returns that success text.
 */
#include "game/data/constants.h"

#include "engine/core/random.h"

namespace game {

std::string_view Constants::getRandomSuccessString() {
    return successStrings[static_cast<std::size_t>(
        engine::Random::range(0, static_cast<int>(successStrings.size())))];
}

}  // namespace game
