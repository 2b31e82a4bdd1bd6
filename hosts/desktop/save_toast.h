#pragma once

#include "hosts/desktop/screen_painter.h"

namespace hosts::desktop {

class FrameBuilder;

/// Tells the player on screen that their progress could not be saved: a toast at the bottom of the
/// window for a few seconds after the save monitor reports a failure, which it does once until the
/// saves work again. The game goes on underneath.
class SaveToast {
public:
    static constexpr double kSeconds = 5.0;

    /// Listens to the process's save monitor while it lives.
    SaveToast();
    ~SaveToast();
    SaveToast(const SaveToast&) = delete;
    SaveToast& operator=(const SaveToast&) = delete;

    /// Whether the toast is on screen at that real time.
    bool showing(double now) const { return now < m_until; }
    void draw(ScreenPainter& painter, double now) const;

private:
    int m_listener = 0;
    double m_until = 0.0;
};

/// Adds the save toast to the frames' overlays, over the interface.
void installSaveToast(FrameBuilder& frames);

}  // namespace hosts::desktop
