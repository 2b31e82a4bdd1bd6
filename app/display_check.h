#pragma once

#include <string>

/// Whether the game window would be seen: SDL finds a video driver that shows windows on a screen.
/// SDL's offscreen driver draws nowhere, so it counts only when SDL_VIDEODRIVER names it (tests and
/// checks that play the window unseen). On false, `problem` says what is missing.
bool displayAvailable(std::string& problem);
