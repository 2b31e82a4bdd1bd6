/*
 * Starts SDL's video part briefly to learn which driver it picks, then shuts it down again and
 * judges the name.
 */
#include "app/display_check.h"

#include <cstdlib>
#include <string_view>

#include <SDL.h>
#include <fmt/format.h>

bool displayAvailable(std::string& problem) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        problem = fmt::format("there is no display to open the game window on ({})", SDL_GetError());
        return false;
    }
    const char* current = SDL_GetCurrentVideoDriver();
    // Copied before the subsystem quits, because SDL has no current driver afterwards.
    const std::string driver = current != nullptr ? current : "";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool unseen = driver == "offscreen" || driver == "dummy";
    // A driver that shows nothing passes only if the environment asked for that very one.
    if (unseen && (asked == nullptr || std::string_view(asked) != driver)) {
        problem = "there is no display to open the game window on";
        return false;
    }
    return true;
}
