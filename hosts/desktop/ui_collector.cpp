/*
 * Walks the canvases' graphics in draw order and hands each visible one to the ScreenPainter as
 * quads, triangles, texts or polylines, with its clip set first. The concrete type of a graphic
 * picks the drawing method and the counter raised in the report. Image shapes are worked out in
 * 0..1 of the rectangle with y pointing up, then carried to the screen by toScreen and flipped
 * into picture rows by pictureUv. Textures are loaded once per path and shared from the cache
 * afterwards.
 */
#include "hosts/desktop/ui_collector.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/content/resources.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line.h"

namespace hosts::desktop {

using engine::Color;
using engine::ui::FillMethod;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::Rect;
using engine::ui::RectTransform;

namespace {

/// Where a ray from `from` (inside the unit square) at `angle` leaves the square.
glm::vec2 squareExit(glm::vec2 from, float angle) {
    glm::vec2 dir(std::cos(angle), std::sin(angle));
    // t becomes the nearest crossing with a side: from (0.5, 0.5) at angle 0 it is 0.5 and the
    // exit is (1, 0.5). An axis the ray hardly moves along is skipped. This matters for a ray
    // along an edge: the sine of a rounded pi is a tiny negative number, which would otherwise
    // stop the ray at its start.
    float t = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
        if (dir[axis] > 1e-6f) {
            t = std::min(t, (1.0f - from[axis]) / dir[axis]);
        } else if (dir[axis] < -1e-6f) {
            t = std::min(t, -from[axis] / dir[axis]);
        }
    }
    // The clamp takes away rounding errors that would put the point just outside the square.
    return glm::clamp(from + dir * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

/// The part of the unit square a radial fill shows, as a fan around its first point.
std::vector<glm::vec2> radialFan(FillMethod method, int origin, float amount, bool clockwise) {
    const float quarter = glm::half_pi<float>();
    // Wraps any origin into 0..3, negative ones too: -1 gives 3.
    origin = ((origin % 4) + 4) % 4;
    glm::vec2 centre(0.5f);
    float start = 0.0f;
    float sweep = 0.0f;
    if (method == FillMethod::Radial360) {
        // Origins: bottom, right, top, left.
        const float starts[4] = {-quarter, 0.0f, quarter, 2.0f * quarter};
        start = starts[origin];
        sweep = 4.0f * quarter;
    } else if (method == FillMethod::Radial180) {
        // Edges bottom, left, top, right, each the bottom case turned a quarter further clockwise.
        const glm::vec2 pivots[4] = {{0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
        centre = pivots[origin];
        // For the bottom edge a clockwise fill starts at pi, pointing left, and passes over the
        // top to the right; a counter-clockwise one starts at 0 and goes the other way.
        start = (clockwise ? 2.0f * quarter : 0.0f) - quarter * static_cast<float>(origin);
        sweep = 2.0f * quarter;
    } else {
        // Corners lower-left, upper-left, upper-right, lower-right.
        const glm::vec2 pivots[4] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
        centre = pivots[origin];
        // For the lower-left corner a clockwise fill starts pointing up along the left side and
        // ends along the bottom. Each further corner turns that start a quarter clockwise.
        start = (clockwise ? quarter : 0.0f) - quarter * static_cast<float>(origin);
        sweep = quarter;
    }
    // Angles grow counter-clockwise, so a clockwise fill has a negative sweep.
    float signedSweep = (clockwise ? -sweep : sweep) * amount;
    std::vector<glm::vec2> fan{centre, squareExit(centre, start)};
    // The square's corners strictly inside the swept angle, in the order the sweep meets them.
    std::vector<std::pair<float, glm::vec2>> corners;
    for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)}) {
        glm::vec2 d = corner - centre;
        // In the corner fills the centre is itself one of the corners and has no direction from
        // itself.
        if (glm::length(d) < 1e-5f) {
            continue;
        }
        float a = std::atan2(d.y, d.x) - start;
        float turn = 4.0f * quarter;
        // Measured along the sweep's direction, from 0 to a full turn.
        float along = clockwise ? -a : a;
        // The inner fmod can be negative, so a turn is added and the remainder taken again: -90
        // degrees becomes 270.
        along = std::fmod(std::fmod(along, turn) + turn, turn);
        // The margins keep out a corner that coincides with the fan's first or last point, which
        // would only add an empty triangle.
        if (along > 1e-5f && along < std::abs(signedSweep) - 1e-5f) {
            corners.emplace_back(along, corner);
        }
    }
    std::sort(corners.begin(), corners.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& c : corners) {
        fan.push_back(c.second);
    }
    // A Radial360 fill from the top, clockwise at 0.5, ends up as centre, top middle, upper right,
    // lower right and bottom middle.
    fan.push_back(squareExit(centre, start + signedSweep));
    return fan;
}

/// Picture coordinates (rows from the top) of a point given in 0..1 of the rectangle.
glm::vec2 pictureUv(glm::vec2 normalized) {
    return {normalized.x, 1.0f - normalized.y};
}

/// Screen pixels per unit of the graphic's rectangle.
float pixelsPerUnit(const RectTransform& rect) {
    glm::mat3 m = rect.localToScreenMatrix();
    // The first column is where a unit step along x lands, so its length is the scale even for a
    // rotated rectangle. A different scale along y does not enter.
    return glm::length(glm::vec2(m[0]));
}

}  // namespace

std::shared_ptr<const engine::content::Texture> UiCollector::picture(const std::string& path) {
    auto it = m_pictures.find(path);
    if (it != m_pictures.end()) {
        return it->second;
    }
    std::shared_ptr<const engine::content::Texture> texture =
        engine::content::Resources::load<engine::content::Texture>(path);
    // Entries are not removed again, so a loaded texture lives at least as long as the collector.
    m_pictures.emplace(path, texture);
    return texture;
}

void UiCollector::collect(ScreenPainter& painter, DrawReport& report) {
    for (engine::ui::Graphic* graphic : engine::ui::Canvas::graphicsInDrawOrder()) {
        if (graphic == nullptr || !graphic->isActiveAndEnabled()) {
            continue;
        }
        // A mask that hides its own graphic still clips its children.
        if (auto* mask = graphic->gameObject().getComponent<engine::ui::Mask>();
            mask != nullptr && mask->isActiveAndEnabled() && !mask->showMaskGraphic()) {
            continue;
        }
        Color color = graphic->drawColor();
        // A fully transparent graphic is neither drawn nor counted.
        if (color.a <= 0.0f) {
            continue;
        }
        // Set anew for each graphic, so the clip of a masked one does not carry over to the next.
        painter.setClip(graphic->clipRect());
        if (auto* image = dynamic_cast<const Image*>(graphic)) {
            drawImage(painter, *image, color);
            ++report.uiImages;
        } else if (auto* text = dynamic_cast<const engine::ui::Text*>(graphic)) {
            // Runs carry the text's colour; the tint, fades and groups multiply it.
            Color factor = graphic->tint();
            factor.a *= graphic->fadeAlpha() * engine::ui::CanvasGroup::alphaAt(graphic->gameObject());
            drawText(painter, *text, factor);
            ++report.uiTexts;
        } else if (auto* line = dynamic_cast<const engine::ui::UiLine*>(graphic)) {
            drawLine(painter, *line, color);
            ++report.uiLines;
        } else if (auto* cutout = dynamic_cast<const engine::ui::CutoutMask*>(graphic)) {
            drawCutout(painter, *cutout, color);
            ++report.uiCutouts;
        } else {
            // A graphic of another type becomes a plain quad in its draw colour and is counted as
            // an image.
            RectTransform& rect = graphic->rectTransform();
            auto c = rect.screenCorners();
            painter.quad({c[0], c[1], c[2], c[3]}, color);
            ++report.uiImages;
        }
    }
    // Leaves the painter without a clip for whatever is drawn after the widgets.
    painter.setClip(std::nullopt);
}

void UiCollector::drawImage(ScreenPainter& painter, const Image& image, const Color& color) {
    RectTransform& rect = image.rectTransform();
    std::shared_ptr<const engine::content::Texture> texture;
    // Without a sprite the texture stays null, and the shape is handed over with its colour alone.
    if (!image.sprite().empty()) {
        texture = picture(image.sprite());
    }
    // The shown part of the rectangle in 0..1 of it.
    glm::vec2 lo(0.0f);
    glm::vec2 hi(1.0f);
    Rect local = rect.rect();
    if (texture != nullptr && image.preserveAspect() && texture->height() > 0 && local.height() > 0.0f) {
        float pictureAspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
        float rectAspect = local.width() / local.height();
        // The picture is fitted into the rectangle and centred. A 200 by 100 picture (2.0) in a
        // square rectangle (1.0) is the wider one, so share is 0.5 and it fills y from 0.25 to
        // 0.75.
        if (pictureAspect > rectAspect) {
            float share = rectAspect / pictureAspect;
            lo.y = 0.5f - share * 0.5f;
            hi.y = 0.5f + share * 0.5f;
        } else {
            float share = pictureAspect / rectAspect;
            lo.x = 0.5f - share * 0.5f;
            hi.x = 0.5f + share * 0.5f;
        }
    }
    // Takes a point in 0..1 of the shown part, not of the whole rectangle, so a fill also works on
    // a picture fitted by its aspect.
    auto toScreen = [&](glm::vec2 n) { return rect.screenPoint(lo + (hi - lo) * n); };

    if (image.type() == ImageType::Filled &&
        (image.fillMethod() == FillMethod::Horizontal || image.fillMethod() == FillMethod::Vertical)) {
        Rect filled = image.filledRect();
        if (filled.width() <= 0.0f || filled.height() <= 0.0f || local.width() <= 0.0f ||
            local.height() <= 0.0f) {
            return;
        }
        // The same fractions serve as position and as picture coordinates, so a fill cuts the
        // picture and does not squeeze it: a filled part from 0 to 0.5 in x shows the left half.
        // The test above keeps the division away from a zero size.
        glm::vec2 a = (filled.min - local.min) / local.size;
        glm::vec2 b = (filled.max() - local.min) / local.size;
        painter.quad({toScreen(a), toScreen({a.x, b.y}), toScreen(b), toScreen({b.x, a.y})}, color, texture,
                     {pictureUv(a), pictureUv({a.x, b.y}), pictureUv(b), pictureUv({b.x, a.y})});
        return;
    }
    if (image.type() == ImageType::Filled) {
        if (image.fillAmount() <= 0.0f) {
            return;
        }
        std::vector<glm::vec2> fan =
            radialFan(image.fillMethod(), image.fillOrigin(), image.fillAmount(), image.fillClockwise());
        // The triangles all share the fan's first point, so n points give n - 2 of them; radialFan
        // returns at least three points.
        for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
            painter.triangle({toScreen(fan[0]), pictureUv(fan[0]), color},
                             {toScreen(fan[i]), pictureUv(fan[i]), color},
                             {toScreen(fan[i + 1]), pictureUv(fan[i + 1]), color}, texture);
        }
        return;
    }
    // The corners go lower left, upper left, upper right, lower right, the same order as in the
    // filled quad above.
    painter.quad({toScreen({0, 0}), toScreen({0, 1}), toScreen({1, 1}), toScreen({1, 0})}, color, texture);
}

void UiCollector::drawText(ScreenPainter& painter, const engine::ui::Text& text, const Color& factor) {
    ScreenText item;
    item.runs = text.runs();
    for (engine::ui::TextRun& run : item.runs) {
        // The factor goes into the item's own runs, so the text component keeps its colours.
        run.style.color = engine::ui::multiply(run.style.color, factor);
    }
    RectTransform& rect = text.rectTransform();
    item.box = rect.screenRect();
    // Handed on separately because the rasterizer picks its fonts in pixels: a style size of 20 at
    // 1.5 pixels per unit asks for a 30-pixel font.
    item.pixelsPerUnit = pixelsPerUnit(rect);
    item.alignment = text.alignment();
    item.lineSpacing = text.lineSpacing();
    painter.text(std::move(item));
}

void UiCollector::drawLine(ScreenPainter& painter, const engine::ui::UiLine& line, const Color& color) {
    // The points are on the screen already, but the width is in the rectangle's units and has to
    // be scaled.
    painter.polyline(line.screenPoints(), line.width() * pixelsPerUnit(line.rectTransform()), color);
}

void UiCollector::drawCutout(ScreenPainter& painter, const engine::ui::CutoutMask& mask, const Color& color) {
    Rect screen = engine::ui::screenArea();
    std::optional<Rect> hole = mask.holeScreenRect();
    // With no hole to leave open, the colour covers the whole screen.
    if (!hole) {
        painter.rect(screen, color);
        return;
    }
    // Four bands around the hole: below, above, left and right of it.
    Rect h = hole->intersect(screen);
    glm::vec2 lo = screen.min;
    glm::vec2 hi = screen.max();
    // The first two bands span the full width and the last two only the hole's height, so they do
    // not overlap and a translucent colour is not blended twice. On an 800 by 600 screen with a
    // hole from (300, 200) to (500, 400) they are two of 800 by 200 and two of 300 by 200.
    painter.rect(Rect::fromMinMax(lo, {hi.x, h.min.y}), color);
    painter.rect(Rect::fromMinMax({lo.x, h.max().y}, hi), color);
    painter.rect(Rect::fromMinMax({lo.x, h.min.y}, {h.min.x, h.max().y}), color);
    painter.rect(Rect::fromMinMax({h.max().x, h.min.y}, {hi.x, h.max().y}), color);
}

}  // namespace hosts::desktop
