#pragma once

#include <string_view>

#include "hosts/desktop/draw_list.h"
#include "hosts/desktop/pixel_image.h"

namespace hosts::desktop {

/// A rendering backend: draws a frame's draw list. The OpenGL renderer draws into the window; the
/// null renderer draws nothing, so the host runs without a display.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual std::string_view name() const = 0;
    /// Draws the list at its size; the platform presents it afterwards.
    virtual void render(const DrawList& list) = 0;
    /// The last frame drawn, or an empty image when the renderer keeps no pixels.
    virtual PixelImage readPixels() = 0;
};

}  // namespace hosts::desktop
