/*
 * Assembles one frame's draw list by running the collectors in drawing order, back to front.
 */
#include "hosts/desktop/frame_builder.h"

#include "engine/core/engine.h"

namespace hosts::desktop {

DrawList FrameBuilder::build(engine::Engine& engine, glm::ivec2 size) {
    DrawList list;
    // A zero or negative side, as from a collapsed window, becomes 1, so later divisions by the
    // size stay defined.
    list.size = glm::max(size, glm::ivec2(1));
    m_world.collect(engine, list);
    ScreenPainter painter(list.screen, glm::vec2(list.size));
    OverlayContext context{engine, painter, list};
    m_overlays.draw(OverlayLayer::OverWorld, context, list.report);
    m_world.drawIndicators(engine, painter, list.report);
    m_ui.collect(painter, list.report);
    m_overlays.draw(OverlayLayer::OverInterface, context, list.report);
    m_services.draw(painter, list.report);
    return list;
}

}  // namespace hosts::desktop
