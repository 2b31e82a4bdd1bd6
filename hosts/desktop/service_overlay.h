#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/rect.h"
#include "hosts/desktop/draw_report.h"
#include "hosts/desktop/screen_painter.h"

namespace hosts::desktop {

/// Shows what the outside services put on screen: the house ad being shown as a full-screen card
/// with a close button, and each notification delivered during the run as a toast for a few seconds.
/// Reads the services only once the host has configured them.
class ServiceOverlay {
public:
    static constexpr double kToastSeconds = 4.0;

    /// Draws the toasts and, over everything, the ad card.
    void draw(ScreenPainter& painter, DrawReport& report);

    /// Whether an ad card covers the screen (it takes every pointer then).
    bool coversScreen() const;
    /// A press at a screen point while a card covers the screen: on the close button it closes the ad.
    /// Returns whether the card took the press.
    bool press(glm::vec2 screenPoint);
    /// Closes the ad on screen (the Escape key); false when none is shown.
    bool closeAd();

    /// The close button of the card on a screen of that size.
    static engine::ui::Rect closeButton(glm::vec2 screenSize);

private:
    struct Toast {
        int id = 0;
        std::string title;
        std::string body;
        double until = 0.0;
    };
    void takeDelivered(double now);

    std::set<int> m_seen;
    std::vector<Toast> m_toasts;
};

}  // namespace hosts::desktop
