/*
 * Works on its own copy, so "a b-c" gives "a_b_c" and the caller's text is unchanged.
 */
#include "game/data/string_extension.h"

#include <algorithm>

namespace game {

std::string StringExtension::ReplaceSpaceWithUnderScore(std::string_view text) {
    std::string out(text);
    std::replace(out.begin(), out.end(), ' ', '_');
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

}  // namespace game
