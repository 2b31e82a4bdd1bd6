/*
 * Turns growing hit and head-shot totals into timestamps, from whose age the marker and the flash
 * work out their fade when drawn. update and draw therefore need the same clock.
 */
#include "hosts/desktop/hit_feedback.h"

#include <algorithm>

namespace hosts::desktop {

void HitFeedback::update(int hits, int headShots, float now) {
    // The stored counts start at -1, so the first call only takes a baseline and marks no hit,
    // even for totals already above zero.
    if (m_hits >= 0 && hits > m_hits) {
        m_hitAt = now;
        m_headShot = false;
    }
    // Runs after the plain hit check, so a frame that raises both counts ends with a red marker.
    if (m_headShots >= 0 && headShots > m_headShots) {
        m_hitAt = now;
        m_headShotAt = now;
        m_headShot = true;
    }
    m_hits = hits;
    m_headShots = headShots;
}

void HitFeedback::draw(ScreenPainter& painter, float now) const {
    const glm::vec2 size = painter.screenSize();
    const glm::vec2 centre = size * 0.5f;
    if (showsFlash(now)) {
        const float fade = 1.0f - (now - m_headShotAt) / kFlashSeconds;
        painter.rect({{0.0f, 0.0f}, size}, {1.0f, 0.85f, 0.8f, 0.35f * fade});
    }
    if (!showsMarker(now)) {
        return;
    }
    const float fade = 1.0f - (now - m_hitAt) / kMarkerSeconds;
    // Ticks on the diagonals, clear of the reticle's middle, with a dark rim to read on a bright sky.
    const float unit = std::min(size.x, size.y) / 720.0f;
    // With a shorter side of 1440 pixels unit is 2, and the ticks run from 28 to 60 pixels out.
    const float inner = 14.0f * unit;
    const float outer = 30.0f * unit;
    const engine::Color color =
        m_headShot ? engine::Color{1.0f, 0.15f, 0.1f, fade} : engine::Color{1.0f, 1.0f, 1.0f, fade};
    for (glm::vec2 d : {glm::vec2(1, 1), glm::vec2(-1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
        const glm::vec2 dir = glm::normalize(d);
        painter.polyline({centre + dir * inner, centre + dir * outer}, 5.0f * unit,
                         {0.0f, 0.0f, 0.0f, 0.6f * fade});
        painter.polyline({centre + dir * inner, centre + dir * outer}, 2.5f * unit, color);
    }
}

}  // namespace hosts::desktop
