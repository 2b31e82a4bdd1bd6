/*
 * Keeps named drawers in a list whose order is the drawing order, and runs those of one layer on
 * request. add searches before it appends, so names stay unique and remove can stop at the first
 * match. The drawers of a layer share one context and painter.
 */
#include "hosts/desktop/overlay_registry.h"

#include <algorithm>

namespace hosts::desktop {

void OverlayRegistry::add(std::string name, OverlayLayer layer, Drawer drawer) {
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
    if (it != m_entries.end()) {
        // Replacing in place keeps the entry's turn in the drawing order, even when its layer
        // changes.
        it->layer = layer;
        it->drawer = std::move(drawer);
        return;
    }
    m_entries.push_back({std::move(name), layer, std::move(drawer)});
}

bool OverlayRegistry::remove(std::string_view name) {
    auto it =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.name == name; });
    if (it == m_entries.end()) {
        return false;
    }
    m_entries.erase(it);
    return true;
}

std::vector<std::string> OverlayRegistry::names() const {
    std::vector<std::string> out;
    for (const Entry& e : m_entries) {
        out.push_back(e.name);
    }
    return out;
}

void OverlayRegistry::draw(OverlayLayer layer, OverlayContext& context, DrawReport& report) const {
    for (const Entry& e : m_entries) {
        // Calling an empty std::function would throw, so an entry without a drawer is skipped and
        // not counted.
        if (e.layer == layer && e.drawer) {
            // Each drawer starts unclipped, whatever the one before it left.
            context.painter.setClip(std::nullopt);
            e.drawer(context);
            ++report.overlays;
        }
    }
    // Keeps the last drawer's clip from reaching whatever is painted next.
    context.painter.setClip(std::nullopt);
}

}  // namespace hosts::desktop
