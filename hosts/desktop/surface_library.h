#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/texture.h"

namespace engine {
class Engine;
}

namespace hosts::desktop {

/// How a named material covers a shape: one picture for the walls and one for the faces turned up or
/// down, each laid in whole repeats per face about `tile` metres across and high (for the top: across
/// and along).
struct SurfaceLook {
    std::string name;
    std::shared_ptr<const engine::content::Texture> side;
    std::shared_ptr<const engine::content::Texture> top;
    glm::vec2 tile{3.0f, 3.0f};
    /// The top's picture spans the shape's narrow side once and repeats along the long one (a road
    /// with its kerbs and lines).
    bool acrossOnce = false;
    /// The side's picture holds a window whose pane (alpha 0) may be lit at night.
    bool windows = false;
    /// How much of the renderer's own colour shows through the picture: 0 none, 1 all of it.
    float tint = 0.3f;
};

/// The materials the desktop draws with pictures of their own, from assets/Resources/Materials (drawn
/// by tools/gen_textures.py). A mesh renderer naming one of them is drawn with its look; any other
/// name, or a missing picture, leaves the renderer's plain colour.
class SurfaceLibrary {
public:
    /// The names the library knows, in a steady order.
    static const std::vector<std::string>& names();

    /// The look of a material in the engine's content; nullptr when the name is unknown or its
    /// pictures cannot be loaded.
    const SurfaceLook* find(engine::Engine& engine, std::string_view name);

private:
    const engine::Engine* m_engine = nullptr;
    std::map<std::string, std::optional<SurfaceLook>, std::less<>> m_looks;
};

}  // namespace hosts::desktop
