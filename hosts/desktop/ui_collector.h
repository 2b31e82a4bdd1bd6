#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/content/texture.h"
#include "hosts/desktop/draw_report.h"
#include "hosts/desktop/screen_painter.h"

namespace engine::ui {
class CutoutMask;
class Graphic;
class Image;
class Text;
class UiLine;
}  // namespace engine::ui

namespace hosts::desktop {

/// Draws every canvas of the engine from the back to the front: images (plain or with a picture,
/// filled horizontally, vertically or radially), texts with their rich-text runs, interface lines and
/// cut-out masks, each in its draw colour (tints and canvas groups' alpha applied) and clipped to the
/// masks above it. Canvas scaling comes with the widgets' screen rectangles.
class UiCollector {
public:
    void collect(ScreenPainter& painter, DrawReport& report);

private:
    void drawImage(ScreenPainter& painter, const engine::ui::Image& image, const engine::Color& color);
    void drawText(ScreenPainter& painter, const engine::ui::Text& text, const engine::Color& factor);
    void drawLine(ScreenPainter& painter, const engine::ui::UiLine& line, const engine::Color& color);
    void drawCutout(ScreenPainter& painter, const engine::ui::CutoutMask& mask, const engine::Color& color);
    std::shared_ptr<const engine::content::Texture> picture(const std::string& path);

    /// Pictures by resource path; a path that failed keeps nullptr so its error is logged once.
    std::map<std::string, std::shared_ptr<const engine::content::Texture>> m_pictures;
};

}  // namespace hosts::desktop
