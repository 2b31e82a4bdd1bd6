#pragma once

#include <glm/glm.hpp>

#include "hosts/desktop/draw_list.h"
#include "hosts/desktop/overlay_registry.h"
#include "hosts/desktop/service_overlay.h"
#include "hosts/desktop/ui_collector.h"
#include "hosts/desktop/world_collector.h"

namespace engine {
class Engine;
}

namespace hosts::desktop {

/// Turns the engine's state after a frame into a draw list: the camera passes over the sky, then on
/// the screen the game's over-world overlays, the target markers, every canvas, the game's
/// over-interface overlays, the notification toasts and the ad card on top.
class FrameBuilder {
public:
    DrawList build(engine::Engine& engine, glm::ivec2 size);

    WorldCollector& world() { return m_world; }
    UiCollector& ui() { return m_ui; }
    ServiceOverlay& services() { return m_services; }
    OverlayRegistry& overlays() { return m_overlays; }

private:
    WorldCollector m_world;
    UiCollector m_ui;
    ServiceOverlay m_services;
    OverlayRegistry m_overlays;
};

}  // namespace hosts::desktop
