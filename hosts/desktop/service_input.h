#pragma once

#include <glm/glm.hpp>

namespace hosts::desktop {

class ServiceOverlay;

/// The player's input that the services' own screen takes (an ad card over the game) passes here, so
/// a recording keeps it as host actions ("adPress", "adClose") and a replay repeats it.
class ServiceInput {
public:
    /// ServiceOverlay::press, recorded when the card took the press.
    static bool press(ServiceOverlay& overlay, glm::vec2 screenPoint);
    /// ServiceOverlay::closeAd, recorded when an ad closed.
    static bool closeAd(ServiceOverlay& overlay);
    /// Names the two actions for a replay, on the overlay (which must outlive them).
    static void installActions(ServiceOverlay& overlay);
};

}  // namespace hosts::desktop
