/*
 * Keeps one table of named skies for the whole process, filled with the city skies on first use,
 * which lookups read and the game may change.
 */
#include "hosts/desktop/sky_palette.h"

namespace hosts::desktop {

namespace {

std::map<std::string, SkyLook, std::less<>> citySkies() {
    return {
        {"skybox city", {{0.50f, 0.70f, 0.92f, 1.0f}, 1.0f}},
        {"skybox city afternoon", {{0.93f, 0.68f, 0.45f, 1.0f}, 0.85f}},
        {"skybox city cloudy", {{0.60f, 0.63f, 0.67f, 1.0f}, 0.7f}},
        // Night missions are played in the dark: a deep blue sky and a dim moon.
        {"skybox city night", {{0.04f, 0.05f, 0.12f, 1.0f}, 0.35f, true}},
    };
}

}  // namespace

std::map<std::string, SkyLook, std::less<>>& SkyPalette::table() {
    // Built on the first call, so the table is ready however early it is asked for.
    static std::map<std::string, SkyLook, std::less<>> skies = citySkies();
    return skies;
}

std::optional<SkyLook> SkyPalette::find(std::string_view name) {
    auto it = table().find(name);
    if (it == table().end()) {
        return std::nullopt;
    }
    // Handed out as a copy, so a later set or reset does not change a look already found.
    return it->second;
}

void SkyPalette::set(std::string name, SkyLook look) {
    table()[std::move(name)] = look;
}

void SkyPalette::reset() {
    table() = citySkies();
}

}  // namespace hosts::desktop
