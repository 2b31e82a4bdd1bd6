/*
 * Maps wrap modes to their text names and back through one table, so both directions agree and a
 * further mode needs one more row.
 */
#include "engine/anim/animation_clip.h"

#include <array>
#include <utility>

namespace engine::anim {

namespace {

constexpr std::array<std::pair<WrapMode, std::string_view>, 4> kNames{{
    {WrapMode::Once, "once"},
    {WrapMode::Loop, "loop"},
    {WrapMode::PingPong, "pingPong"},
    {WrapMode::ClampForever, "clampForever"},
}};

}  // namespace

std::string_view wrapModeName(WrapMode mode) {
    for (const auto& [m, name] : kNames) {
        if (m == mode) {
            return name;
        }
    }
    // Reached only for a value without a row in the table.
    return "once";
}

std::optional<WrapMode> parseWrapMode(std::string_view name) {
    for (const auto& [m, n] : kNames) {
        if (n == name) {
            return m;
        }
    }
    return std::nullopt;
}

}  // namespace engine::anim
