#pragma once

#include "hosts/desktop/screen_painter.h"

namespace hosts::desktop {

/// What the player sees when a shot lands: four ticks around the middle of the screen for a moment,
/// red with a short red-white flash over the whole view for a head shot. Fed each frame with running
/// counts of hits and head shots and the real time (slow motion does not stretch it).
class HitFeedback {
public:
    static constexpr float kMarkerSeconds = 0.45f;
    static constexpr float kFlashSeconds = 0.3f;

    /// Takes the counts of this frame; a count that grew marks a hit now. A count that fell (a new
    /// mission) only starts counting again from there.
    void update(int hits, int headShots, float now);
    /// The marker and the flash on top of the world; nothing once they have faded.
    void draw(ScreenPainter& painter, float now) const;

    bool showsMarker(float now) const { return m_hitAt >= 0.0f && now - m_hitAt < kMarkerSeconds; }
    bool showsFlash(float now) const { return m_headShotAt >= 0.0f && now - m_headShotAt < kFlashSeconds; }

private:
    int m_hits = -1;
    int m_headShots = -1;
    float m_hitAt = -1.0f;
    float m_headShotAt = -1.0f;
    bool m_headShot = false;  ///< the last hit was a head shot
};

}  // namespace hosts::desktop
