#pragma once

#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "hosts/desktop/input_event.h"

namespace hosts::desktop {

/// A platform backend: the window, its input and the presentation of frames. The SDL platform opens a
/// real window with an OpenGL context; the null platform has a fixed size and no input, so the host
/// runs without a display.
class Platform {
public:
    virtual ~Platform() = default;

    virtual std::string_view name() const = 0;
    /// The drawable size in pixels.
    virtual glm::ivec2 drawableSize() const = 0;
    /// Every event since the last call, oldest first.
    virtual std::vector<InputEvent> pollEvents() = 0;
    /// Shows the frame just drawn.
    virtual void present() = 0;
    virtual bool fullscreen() const { return false; }
    virtual void setFullscreen(bool) {}
    /// Shakes every game pad that can, `strength` from 0 to 1.
    virtual void rumble(float, int) {}
    /// Seconds on a steady clock.
    virtual double seconds() const = 0;
};

}  // namespace hosts::desktop
