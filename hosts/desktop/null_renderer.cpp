#include "hosts/desktop/null_renderer.h"

namespace hosts::desktop {

void NullRenderer::render(const DrawList& list) {
    ++m_frames;
    m_last = list.report;
}

}  // namespace hosts::desktop
