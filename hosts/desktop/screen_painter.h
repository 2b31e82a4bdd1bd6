#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/content/texture.h"
#include "engine/core/color.h"
#include "engine/ui/rect.h"
#include "engine/ui/text_anchor.h"
#include "hosts/desktop/draw_list.h"

namespace hosts::desktop {

/// Draws on the screen layer of a draw list: rectangles, quads, lines, pictures and texts in pixels
/// from the lower-left corner. Later calls draw on top. Interface widgets, markers, service cards and
/// the game's own overlays all draw through it.
class ScreenPainter {
public:
    /// The corners of a quad: lower-left, upper-left, upper-right, lower-right.
    using Corners = std::array<glm::vec2, 4>;

    ScreenPainter(std::vector<ScreenItem>& items, glm::vec2 screenSize);

    glm::vec2 screenSize() const { return m_screenSize; }
    /// Limits what follows to a screen area; nothing lifts the limit.
    void setClip(std::optional<engine::ui::Rect> clip) { m_clip = clip; }

    void triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                  const std::shared_ptr<const engine::content::Texture>& texture = nullptr);
    /// A quad in one colour; with a picture, `uvs` (rows from the top) says which part of it shows.
    void quad(const Corners& corners, const engine::Color& color,
              const std::shared_ptr<const engine::content::Texture>& texture = nullptr,
              const Corners& uvs = {glm::vec2(0, 1), glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1)});
    void rect(const engine::ui::Rect& area, const engine::Color& color);
    /// The border of a rectangle, `thickness` pixels wide inside it.
    void frame(const engine::ui::Rect& area, float thickness, const engine::Color& color);
    /// A line through points, `width` pixels thick; `closed` joins the last point to the first.
    void polyline(const std::vector<glm::vec2>& points, float width, const engine::Color& color,
                  bool closed = false);
    void text(ScreenText text);
    /// A plain text in one style, `size` pixels high.
    void text(std::string content, const engine::ui::Rect& box, float size, const engine::Color& color,
              engine::ui::TextAnchor alignment, bool bold = false);

private:
    ScreenBatch& batchFor(const std::shared_ptr<const engine::content::Texture>& texture);

    std::vector<ScreenItem>& m_items;
    glm::vec2 m_screenSize;
    std::optional<engine::ui::Rect> m_clip;
};

}  // namespace hosts::desktop
