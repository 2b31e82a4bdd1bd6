/*
 * Counts each frame it is handed and leaves the draw list unread.
 */
#include "hosts/desktop/null_renderer.h"

namespace hosts::desktop {

void NullRenderer::render(const DrawList&) {
    ++m_frames;
}

}  // namespace hosts::desktop
