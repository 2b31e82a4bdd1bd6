/*
 * Turns drawing calls into entries appended to the caller's list of screen items, so list order is
 * paint order. Shapes end up as triangles in a batch picked by batchFor, while texts become items
 * of their own. The clip in force during a call is stored with what it adds, so changing it later
 * leaves earlier items alone. The list is held by reference and must outlive the painter.
 */
#include "hosts/desktop/screen_painter.h"

namespace hosts::desktop {

using engine::Color;
using engine::ui::Rect;

ScreenPainter::ScreenPainter(std::vector<ScreenItem>& items, glm::vec2 screenSize)
    : m_items(items), m_screenSize(screenSize) {}

// The returned reference points into the item list, so use it before another item is added. Just
// the last item is considered: reusing an older batch would paint the new triangles beneath
// whatever came after it.
ScreenBatch& ScreenPainter::batchFor(const std::shared_ptr<const engine::content::Texture>& texture) {
    // Neighbouring triangles with the same picture and clip share a batch, so a screen of plain
    // rectangles is a single draw.
    if (!m_items.empty()) {
        if (auto* last = std::get_if<ScreenBatch>(&m_items.back());
            last != nullptr && last->texture == texture && last->clip == m_clip) {
            return *last;
        }
    }
    ScreenBatch batch;
    batch.texture = texture;
    batch.clip = m_clip;
    m_items.emplace_back(std::move(batch));
    return std::get<ScreenBatch>(m_items.back());
}

void ScreenPainter::triangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
                             const std::shared_ptr<const engine::content::Texture>& texture) {
    ScreenBatch& batch = batchFor(texture);
    batch.vertices.insert(batch.vertices.end(), {a, b, c});
}

void ScreenPainter::quad(const Corners& corners, const Color& color,
                         const std::shared_ptr<const engine::content::Texture>& texture, const Corners& uvs) {
    ScreenBatch& batch = batchFor(texture);
    ScreenVertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i] = {corners[static_cast<std::size_t>(i)], uvs[static_cast<std::size_t>(i)], color};
    }
    batch.vertices.insert(batch.vertices.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void ScreenPainter::rect(const Rect& area, const Color& color) {
    glm::vec2 lo = area.min;
    glm::vec2 hi = area.max();
    quad({lo, glm::vec2(lo.x, hi.y), hi, glm::vec2(hi.x, lo.y)}, color);
}

void ScreenPainter::frame(const Rect& area, float thickness, const Color& color) {
    glm::vec2 lo = area.min;
    glm::vec2 hi = area.max();
    // Capped at half the shorter side so opposite strips cannot cross: a 10 by 4 area with
    // thickness 3 gets t = 2. The side strips below fit between the top and bottom ones, so a
    // translucent colour is not laid twice at the corners.
    float t = std::min(thickness, std::min(area.width(), area.height()) * 0.5f);
    rect(Rect::fromMinMax(lo, {hi.x, lo.y + t}), color);
    rect(Rect::fromMinMax({lo.x, hi.y - t}, hi), color);
    rect(Rect::fromMinMax({lo.x, lo.y + t}, {lo.x + t, hi.y - t}), color);
    rect(Rect::fromMinMax({hi.x - t, lo.y + t}, {hi.x, hi.y - t}), color);
}

void ScreenPainter::polyline(const std::vector<glm::vec2>& points, float width, const Color& color,
                             bool closed) {
    std::size_t count = points.size();
    if (count < 2) {
        return;
    }
    float half = width * 0.5f;
    std::size_t segments = closed ? count : count - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        glm::vec2 a = points[i];
        glm::vec2 b = points[(i + 1) % count];
        glm::vec2 along = b - a;
        float length = glm::length(along);
        // Coinciding points have no direction, and dividing by their length would give NaN
        // corners.
        if (length < 1e-4f) {
            continue;
        }
        // Each segment runs half a width past its ends, so the corners between segments have no gaps.
        glm::vec2 dir = along / length;
        // Perpendicular to the segment, half a width long. From (0, 0) to (10, 0) with width 4,
        // side is (0, 2) and the quad spans (-2, -2) to (12, 2).
        glm::vec2 side(-dir.y * half, dir.x * half);
        a -= dir * half;
        b += dir * half;
        quad({a - side, a + side, b + side, b - side}, color);
    }
}

void ScreenPainter::text(ScreenText text) {
    // Replaces any clip the caller put in the text.
    text.clip = m_clip;
    m_items.emplace_back(std::move(text));
}

void ScreenPainter::text(std::string content, const Rect& box, float size, const Color& color,
                         engine::ui::TextAnchor alignment, bool bold) {
    ScreenText item;
    engine::ui::TextStyle style;
    style.bold = bold;
    style.color = color;
    style.size = size;
    item.runs.push_back({std::move(content), style});
    item.box = box;
    item.alignment = alignment;
    text(std::move(item));
}

}  // namespace hosts::desktop
