#pragma once

#include "hosts/desktop/renderer.h"

namespace hosts::desktop {

/// Draws nothing and keeps no pixels; counts the frames it was handed. Lets tests and machines
/// without a display run the desktop host's whole frame.
class NullRenderer : public Renderer {
public:
    std::string_view name() const override { return "null"; }
    void render(const DrawList& list) override;
    PixelImage readPixels() override { return {}; }

    int framesRendered() const { return m_frames; }

private:
    int m_frames = 0;
};

}  // namespace hosts::desktop
