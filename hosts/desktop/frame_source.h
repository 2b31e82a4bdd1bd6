#pragma once

#include <vector>

#include "hosts/desktop/input_event.h"

namespace engine {
class Engine;
}

namespace hosts::desktop {

/// What runs the game's frames in a window in place of the player's input and the clock, as a replay
/// does: it is handed the window's input events of each drawn frame (for controls of its own) and the
/// real seconds since the last, and runs as many engine frames as it likes; the host then draws.
class FrameSource {
public:
    virtual ~FrameSource() = default;
    virtual void advance(engine::Engine& engine, const std::vector<InputEvent>& events,
                         double realSeconds) = 0;
};

}  // namespace hosts::desktop
