#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/desktop/draw_list.h"
#include "hosts/desktop/screen_painter.h"

namespace engine {
class Engine;
}

namespace hosts::desktop {

/// Where an overlay draws: over the world (under the interface, like the spotter's markers), or over
/// the interface (a scope frame, a bullet camera's letterbox).
enum class OverlayLayer { OverWorld, OverInterface };

/// What an overlay drawer is handed each frame.
struct OverlayContext {
    engine::Engine& engine;
    ScreenPainter& painter;
    /// The frame so far: its size, look and camera passes (for world-to-screen placement).
    const DrawList& frame;
};

/// The game's own screen drawings, by name. The host draws the engine's components by itself; a
/// game screen that needs more (a reticle, a scope's vignette, a bullet camera's bars) adds a drawer
/// here, and the host calls it every frame in the order of adding.
class OverlayRegistry {
public:
    using Drawer = std::function<void(OverlayContext&)>;

    /// Adds a drawer, or replaces the one of the same name where it stands.
    void add(std::string name, OverlayLayer layer, Drawer drawer);
    /// Removes a drawer; false when none has that name.
    bool remove(std::string_view name);
    std::vector<std::string> names() const;

    /// Runs the drawers of a layer, counting each in the report.
    void draw(OverlayLayer layer, OverlayContext& context, DrawReport& report) const;

private:
    struct Entry {
        std::string name;
        OverlayLayer layer;
        Drawer drawer;
    };
    std::vector<Entry> m_entries;
};

}  // namespace hosts::desktop
