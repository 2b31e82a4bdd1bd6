#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.h"

namespace hosts::desktop {

/// How a named sky looks: its colour, and how strongly the sun and the ambient light shine under it.
struct SkyLook {
    engine::Color color = engine::Color::black();
    float lightScale = 1.0f;
    bool night = false;
};

/// The skies the host knows by name. A scene names its sky (SceneLook's skyboxName); a known name picks
/// the colour and the light, an unknown or empty one leaves the scene's own sky colour and light.
/// The city skies are known from the start; the game may add or change names.
class SkyPalette {
public:
    /// The look of a named sky, nothing for a name the palette does not know.
    static std::optional<SkyLook> find(std::string_view name);
    static void set(std::string name, SkyLook look);
    /// Back to the city skies only.
    static void reset();

private:
    static std::map<std::string, SkyLook, std::less<>>& table();
};

}  // namespace hosts::desktop
