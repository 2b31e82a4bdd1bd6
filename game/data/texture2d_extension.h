#pragma once

#include <glm/glm.hpp>

#include "engine/content/texture.h"

namespace game {

/// A rectangle in pixels: origin and size.
struct PixelRect {
    glm::vec2 origin{0.0f};
    glm::vec2 size{0.0f};
};

/// Helpers on pictures.
struct Texture2DExtension {
    /// The whole picture as a rectangle from (0, 0): what a sprite cut from the entire image covers.
    static PixelRect GetSpriteCreationRect(const engine::content::Texture& image) {
        return {{0.0f, 0.0f}, {static_cast<float>(image.width()), static_cast<float>(image.height())}};
    }
};

}  // namespace game
