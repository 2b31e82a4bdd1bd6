#pragma once

#include <string>
#include <string_view>

namespace game {

/// Text helpers.
class StringExtension {
public:
    /// Every space and then every hyphen replaced by an underscore.
    static std::string ReplaceSpaceWithUnderScore(std::string_view text);
};

}  // namespace game
