/*
 * Draws notification toasts and the house ad card over the game, and takes presses while the card
 * is up. Each draw first collects newly delivered notifications and removes expired toasts, then
 * paints the toasts and, last, the card. Whether a card is up is not stored here but asked of the
 * ad service each time, so drawing, pressing and closing follow the same state.
 */
#include "hosts/desktop/service_overlay.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/sdk/house_ads.h"
#include "engine/sdk/notification_service.h"
#include "engine/sdk/services.h"

namespace hosts::desktop {

using engine::Color;
using engine::ui::Rect;
using engine::ui::TextAnchor;

namespace {

// Null before the services are configured, and also when the ad service in use is not a HouseAds;
// callers then act as if no ad were showing.
engine::sdk::HouseAds* houseAds() {
    if (!engine::sdk::Services::isConfigured()) {
        return nullptr;
    }
    return dynamic_cast<engine::sdk::HouseAds*>(&engine::sdk::Services::ads());
}

}  // namespace

Rect ServiceOverlay::closeButton(glm::vec2 screenSize) {
    // On a 1280 by 720 screen the side is 57.6 and the lower-left corner (1193.6, 633.6), which
    // leaves half a side free to the top and right edges.
    float side = std::max(32.0f, std::min(screenSize.x, screenSize.y) * 0.08f);
    return {{screenSize.x - side * 1.5f, screenSize.y - side * 1.5f}, {side, side}};
}

bool ServiceOverlay::coversScreen() const {
    engine::sdk::HouseAds* ads = houseAds();
    return ads != nullptr && ads->showing().has_value();
}

bool ServiceOverlay::press(glm::vec2 screenPoint) {
    if (!coversScreen()) {
        return false;
    }
    // The drawn button is placed from the painter's size, so both sizes must agree for presses to
    // land on it.
    glm::vec2 size(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    if (closeButton(size).contains(screenPoint)) {
        closeAd();
    }
    // Presses beside the button are taken too, so they do not reach the game under the card.
    return true;
}

bool ServiceOverlay::closeAd() {
    engine::sdk::HouseAds* ads = houseAds();
    if (ads == nullptr || !ads->showing()) {
        return false;
    }
    ads->closeShowingAd();
    return true;
}

void ServiceOverlay::takeDelivered(double now) {
    if (!engine::sdk::Services::isConfigured()) {
        return;
    }
    for (const engine::sdk::Notification& n : engine::sdk::Services::notifications().delivered()) {
        // Ids stay in m_seen after their toast expires; otherwise a notification still in the
        // delivered list would pop up again. A later one with the same id gets no toast.
        if (m_seen.insert(n.id).second) {
            m_toasts.push_back({n.id, n.title, n.body, now + kToastSeconds});
        }
    }
    std::erase_if(m_toasts, [now](const Toast& t) { return t.until <= now; });
}

void ServiceOverlay::draw(ScreenPainter& painter, DrawReport& report) {
    glm::vec2 size = painter.screenSize();
    takeDelivered(engine::Time::realtimeAsDouble());
    // Sizes scale with the shorter side: at 1280 by 720 the unit is 24, making a toast 624 wide
    // and 81.6 high.
    float unit = std::max(12.0f, std::min(size.x, size.y) / 30.0f);

    // Toasts stack down from the top centre, the newest at the top.
    float top = size.y - unit;
    for (auto it = m_toasts.rbegin(); it != m_toasts.rend(); ++it) {
        float width = std::min(size.x - 2.0f * unit, unit * 26.0f);
        Rect box{{(size.x - width) * 0.5f, top - unit * 3.4f}, {width, unit * 3.4f}};
        painter.rect(box, {0.1f, 0.12f, 0.16f, 0.92f});
        painter.frame(box, 2.0f, {0.95f, 0.75f, 0.2f, 1.0f});
        Rect inner{box.min + glm::vec2(unit * 0.6f), box.size - glm::vec2(unit * 1.2f)};
        painter.text(it->title, inner, unit * 1.05f, Color::white(), TextAnchor::UpperLeft, true);
        painter.text(it->body, inner, unit * 0.9f, {0.85f, 0.87f, 0.9f, 1.0f}, TextAnchor::LowerLeft);
        top = box.min.y - unit * 0.5f;
        ++report.toasts;
    }

    engine::sdk::HouseAds* ads = houseAds();
    std::optional<engine::sdk::AdShowing> shown = ads != nullptr ? ads->showing() : std::nullopt;
    if (!shown) {
        return;
    }
    bool rewarded = shown->kind == engine::sdk::AdKind::Rewarded;
    painter.rect({{0, 0}, size}, {0.05f, 0.06f, 0.09f, 0.97f});
    Rect card{size * 0.15f, size * 0.7f};
    painter.rect(card, rewarded ? Color{0.16f, 0.3f, 0.2f, 1.0f} : Color{0.18f, 0.22f, 0.36f, 1.0f});
    painter.frame(card, 3.0f, {1.0f, 1.0f, 1.0f, 0.85f});
    painter.text(rewarded ? "Rewarded video" : "Advertisement", card, unit * 2.2f, Color::white(),
                 TextAnchor::MiddleCenter, true);
    Rect footer{card.min + glm::vec2(unit), {card.width() - 2.0f * unit, unit * 3.0f}};
    // Rounded up, so 4.2 seconds left reads 5 and the count does not show 0 while time remains.
    std::string note =
        rewarded ? fmt::format("Watch to the end for your reward: {} s", std::ceil(shown->secondsLeft))
                 : fmt::format("Closes in {} s", std::ceil(shown->secondsLeft));
    painter.text(note, footer, unit, {0.9f, 0.9f, 0.9f, 1.0f}, TextAnchor::LowerCenter);

    Rect close = closeButton(size);
    painter.rect(close, {0.0f, 0.0f, 0.0f, 0.6f});
    painter.frame(close, 2.0f, Color::white());
    // The cross spans the middle half of the button, from a quarter to three quarters of each
    // side.
    glm::vec2 a = close.min + close.size * 0.25f;
    glm::vec2 b = close.min + close.size * 0.75f;
    painter.polyline({a, b}, 3.0f, Color::white());
    painter.polyline({{a.x, b.y}, {b.x, a.y}}, 3.0f, Color::white());
    ++report.adCards;
}

}  // namespace hosts::desktop
