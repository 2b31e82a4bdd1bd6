/*
 * Forwards presses and ad closings to the overlay and records each one the overlay accepted as a
 * named action. A press carries its point along as text, which the installed replay action parses
 * and hands to the overlay directly, without passing through the recording step here.
 */
#include "hosts/desktop/service_input.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

#include "engine/automation/input_feed.h"
#include "engine/core/float_chars.h"
#include "hosts/desktop/service_overlay.h"

namespace hosts::desktop {

namespace {

constexpr const char* kPress = "adPress";
constexpr const char* kClose = "adClose";

// Reads the "x y" text that press writes. For "120.5 48" the first number ends at the space, which
// is stepped over to read 48; with nothing after the first number, y stays 0.
glm::vec2 pointOf(std::string_view text) {
    glm::vec2 point(0.0f);
    const char* end = text.data() + text.size();
    auto [rest, error] = engine::fromChars(text.data(), end, point.x);
    if (error == std::errc() && rest < end) {
        engine::fromChars(rest + 1, end, point.y);
    }
    return point;
}

}  // namespace

bool ServiceInput::press(ServiceOverlay& overlay, glm::vec2 screenPoint) {
    if (!overlay.press(screenPoint)) {
        return false;
    }
    // The shortest text that reads back as the same float, so the replay presses the same point.
    engine::automation::InputFeed::recordAction(kPress, fmt::format("{} {}", screenPoint.x, screenPoint.y));
    return true;
}

bool ServiceInput::closeAd(ServiceOverlay& overlay) {
    if (!overlay.closeAd()) {
        return false;
    }
    engine::automation::InputFeed::recordAction(kClose);
    return true;
}

void ServiceInput::installActions(ServiceOverlay& overlay) {
    using engine::automation::InputFeed;
    InputFeed::addAction(kPress, [&overlay](std::string_view point) { overlay.press(pointOf(point)); });
    InputFeed::addAction(kClose, [&overlay](std::string_view) { overlay.closeAd(); });
}

}  // namespace hosts::desktop
