/*
 * Shows a failure box for a few seconds after a save fails. The monitor's callback only moves the
 * end time forward, and the overlay drawer compares it with the same real-time clock each frame,
 * so no timer is needed.
 */
#include "hosts/desktop/save_toast.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/time.h"
#include "engine/io/save_monitor.h"
#include "hosts/desktop/frame_builder.h"

namespace hosts::desktop {

using engine::Color;
using engine::io::SaveMonitor;
using engine::ui::Rect;
using engine::ui::TextAnchor;

SaveToast::SaveToast() {
    // The callback holds a bare `this`, so the destructor has to remove it by the id kept here.
    m_listener =
        SaveMonitor::shared().failed.add([this] { m_until = engine::Time::realtimeAsDouble() + kSeconds; });
}

SaveToast::~SaveToast() {
    SaveMonitor::shared().failed.remove(m_listener);
}

void SaveToast::draw(ScreenPainter& painter, double now) const {
    if (!showing(now)) {
        return;
    }
    const glm::vec2 size = painter.screenSize();
    // Sizes follow the shorter side: at 1280x720 the unit is 24, the box 672 wide starting at x
    // 304.
    const float unit = std::max(12.0f, std::min(size.x, size.y) / 30.0f);
    // At the bottom centre, clear of the notification toasts that stack down from the top.
    const float width = std::min(size.x - 2.0f * unit, unit * 28.0f);
    const Rect box{{(size.x - width) * 0.5f, unit}, {width, unit * 3.4f}};
    painter.rect(box, {0.22f, 0.07f, 0.07f, 0.94f});
    painter.frame(box, 2.0f, {0.95f, 0.35f, 0.3f, 1.0f});
    const Rect inner{box.min + glm::vec2(unit * 0.6f), box.size - glm::vec2(unit * 1.2f)};
    painter.text(std::string(SaveMonitor::kTitle), inner, unit * 1.05f, Color::white(), TextAnchor::UpperLeft,
                 true);
    painter.text(std::string(SaveMonitor::kDetail), inner, unit * 0.9f, {0.93f, 0.86f, 0.86f, 1.0f},
                 TextAnchor::LowerLeft);
}

void installSaveToast(FrameBuilder& frames) {
    // Shared ownership lets the copyable drawer hold the non-copyable toast and keep it listening.
    auto toast = std::make_shared<SaveToast>();
    frames.overlays().add("saveToast", OverlayLayer::OverInterface, [toast](OverlayContext& context) {
        toast->draw(context.painter, engine::Time::realtimeAsDouble());
    });
}

}  // namespace hosts::desktop
