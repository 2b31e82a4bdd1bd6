/*
 * Builds small widget trees under one canvas, turns them into a draw list through the frame
 * builder, and checks the items that come out. A test places its widgets first and calls build()
 * afterwards, since the list reflects the tree as it stands at that call. Shapes are judged by the
 * total area and centroid of their triangles, so an expectation does not depend on how a shape is
 * cut into triangles. The screen size given to the engine and the one given to the frame builder
 * are both 400 by 200, which lets expected values be written directly in pixels.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/cutout_mask.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line.h"
#include "hosts/desktop/frame_builder.h"

namespace hosts::desktop {
namespace {

using engine::Color;
using engine::GameObject;
using engine::ui::FillMethod;
using engine::ui::Image;
using engine::ui::Rect;
using engine::ui::RectTransform;

// GoogleTest constructs a new fixture for every test, so widgets and canvas settings from one test
// do not reach the next.
class UiDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // The size is set through a static call rather than on the fixture's engine, and has to
        // agree with the size that build() passes.
        engine::Screen::setSize(400, 200);
        canvas = &engine.createObject("Canvas");
        canvas->addComponent<RectTransform>();
        // With this mode a canvas unit is one pixel until a test sets another scale factor. The
        // pixel rectangles given to widget() rely on that.
        canvas->addComponent<engine::ui::Canvas>().setScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
    }

    /// A widget whose rectangle spans `area` in pixels.
    GameObject& widget(const char* name, Rect area, GameObject* parent = nullptr) {
        GameObject& o = engine.createObject(name);
        o.transform().setParent(&(parent != nullptr ? *parent : *canvas).transform(), false);
        auto& rect = o.addComponent<RectTransform>();
        // Anchors and pivot all sit at the lower-left corner, so the anchored position is simply
        // the distance from the parent's lower-left corner to the widget's.
        rect.setAnchors({0, 0}, {0, 0});
        rect.setPivot({0, 0});
        // Areas are given in screen pixels even for children, so the parent's corner is
        // subtracted: a row at (60, 30) in a panel at (20, 20) gets the anchored position (40,
        // 10). The parent must already have a RectTransform, because the pointer is dereferenced
        // unchecked.
        glm::vec2 origin =
            parent != nullptr ? parent->getComponent<RectTransform>()->screenRect().min : glm::vec2(0);
        rect.setAnchoredPosition(area.min - origin);
        rect.setSizeDelta(area.size);
        return o;
    }

    DrawList build() { return frames.build(engine, {400, 200}); }

    // Declared before the frame builder, so it is destroyed after it.
    engine::Engine engine;
    GameObject* canvas = nullptr;
    FrameBuilder frames;
};

/// Area and centroid of the triangles of every batch.
std::pair<float, glm::vec2> coverage(const DrawList& list) {
    float area = 0.0f;
    glm::vec2 weighted(0.0f);
    for (const ScreenItem& item : list.screen) {
        // Screen items of other kinds, such as texts, are skipped and add nothing to the area.
        const auto* batch = std::get_if<ScreenBatch>(&item);
        if (batch == nullptr) {
            continue;
        }
        const auto& v = batch->vertices;
        // Three consecutive vertices form one independent triangle. Writing the bound as i + 2
        // keeps an empty batch from wrapping the unsigned size, and leftover vertices are ignored.
        for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
            glm::vec2 a = v[i].position;
            glm::vec2 b = v[i + 1].position;
            glm::vec2 c = v[i + 2].position;
            // Half the cross product of two edges; the absolute value makes winding irrelevant.
            // Overlapping triangles are counted twice, so overdraw shows up as too large an area.
            float t = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            area += t;
            // A triangle's centroid is the mean of its corners, and weighting it by area lets the
            // sum be divided by the total at the end.
            weighted += t * (a + b + c) / 3.0f;
        }
    }
    // With nothing drawn the centroid is reported as zero instead of dividing by zero.
    return {area, area > 0.0f ? weighted / area : glm::vec2(0.0f)};
}

// Area alone cannot tell which part was filled, so the centroid's offset from the centre is
// checked too. For the horizontal case, 0.3 of an 80 pixel width is a 24 pixel strip at the right
// edge, with its centroid 40 - 12 = 28 pixels right of centre.
TEST_F(UiDrawing, filled_images_cover_the_share_and_side_their_fill_says) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        glm::vec2 centroidSide;  ///< which way from the rectangle's centre the filled part lies
    };
    const Case cases[] = {
        {FillMethod::Radial360, 2, 0.25f, true, {1, 1}},    // from the top, clockwise: upper right
        {FillMethod::Radial360, 2, 0.25f, false, {-1, 1}},  // counter-clockwise: upper left
        {FillMethod::Radial360, 0, 0.5f, true, {-1, 0}},    // from the bottom, clockwise: the left half
        {FillMethod::Radial180, 0, 0.5f, true, {-1, 0}},    // bottom edge, clockwise: the left half first
        {FillMethod::Radial90, 0, 0.5f, true, {-1, 1}},     // lower-left corner: the upper-left triangle
        {FillMethod::Radial360, 1, 1.0f, true, {0, 0}},     // a full fill is the whole rectangle
        {FillMethod::Horizontal, 1, 0.3f, true, {1, 0}},    // from the right
        {FillMethod::Vertical, 0, 0.5f, true, {0, -1}},     // from the bottom
    };
    const Rect area{{100, 50}, {80, 80}};
    GameObject& o = widget("Gauge", area);
    auto& image = o.addComponent<Image>();
    image.setType(engine::ui::ImageType::Filled);
    // One image serves all the cases, so each pass sets all four fill properties and nothing
    // carries over from the case before.
    for (const Case& c : cases) {
        image.setFillMethod(c.method);
        image.setFillOrigin(c.origin);
        image.setFillAmount(c.amount);
        image.setFillClockwise(c.clockwise);
        auto [covered, centroid] = coverage(build());
        // The full square is 6400 square pixels, so a quarter fill must cover 1600.
        EXPECT_NEAR(covered, area.width() * area.height() * c.amount, 1.0f)
            << static_cast<int>(c.method) << c.origin;
        glm::vec2 offset = centroid - area.center();
        for (int axis = 0; axis < 2; ++axis) {
            // Zero means centred on that axis to within half a pixel. Otherwise the product with
            // the expected sign must exceed 3 pixels, which fails both for the wrong side and for
            // a negligible shift.
            if (c.centroidSide[axis] == 0.0f) {
                EXPECT_NEAR(offset[axis], 0.0f, 0.5f)
                    << static_cast<int>(c.method) << c.origin << " axis " << axis;
            } else {
                EXPECT_GT(offset[axis] * c.centroidSide[axis], 3.0f)
                    << static_cast<int>(c.method) << c.origin << " axis " << axis;
            }
        }
    }
}

TEST_F(UiDrawing, groups_fade_their_widgets_and_masks_clip_what_is_under_them) {
    GameObject& panel = widget("Panel", {{20, 20}, {100, 60}});
    panel.addComponent<engine::ui::CanvasGroup>().setAlpha(0.5f);
    panel.addComponent<engine::ui::RectMask2D>();
    // The row runs from x = 60 to 260 while the panel ends at 120, so it needs the mask's clip.
    GameObject& row = widget("Row", {{60, 30}, {200, 20}}, &panel);
    row.addComponent<Image>().setColor({1, 0, 0, 0.8f});
    // This widget lies wholly inside the panel, so its absence from the image count comes from its
    // zero alpha and not from clipping.
    GameObject& hidden = widget("Hidden", {{60, 60}, {10, 10}}, &panel);
    hidden.addComponent<Image>();
    hidden.getComponent<Image>()->setColor({1, 1, 1, 0});

    DrawList list = build();
    EXPECT_EQ(list.report.uiImages, 1);
    ASSERT_EQ(list.screen.size(), 1u);
    const auto& batch = std::get<ScreenBatch>(list.screen[0]);
    ASSERT_TRUE(batch.clip.has_value());
    EXPECT_EQ(*batch.clip, (Rect{{20, 20}, {100, 60}}));
    // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4.
    EXPECT_FLOAT_EQ(batch.vertices.at(0).color.a, 0.4f);
}

// Padding widens the hole on all four sides, so a 100 by 40 target with padding 5 leaves a 110 by
// 50 hole: 80000 - 5500 = 74500 square pixels covered. The target has no graphic of its own; its
// rectangle is enough.
TEST_F(UiDrawing, a_cutout_covers_the_screen_except_its_hole) {
    GameObject& target = widget("Highlighted", {{150, 50}, {100, 40}});
    GameObject& cover = widget("Cover", {{0, 0}, {400, 200}});
    auto& mask = cover.addComponent<engine::ui::CutoutMask>();
    mask.setTarget(target.getComponent<RectTransform>());
    mask.setPadding(5.0f);
    DrawList list = build();
    EXPECT_EQ(list.report.uiCutouts, 1);
    auto [covered, centroid] = coverage(list);
    EXPECT_NEAR(covered, 400.0f * 200.0f - 110.0f * 50.0f, 1.0f);
}

TEST_F(UiDrawing, texts_keep_their_runs_and_lines_scale_with_the_canvas) {
    // Two pixels per unit from here on, so the label's 60 by 20 units become a box of 120 by 40
    // pixels.
    canvas->getComponent<engine::ui::Canvas>()->setScaleFactor(2.0f);
    GameObject& label = engine.createObject("Label");
    label.transform().setParent(&canvas->transform(), false);
    label.addComponent<RectTransform>().setSizeDelta({60, 20});
    auto& text = label.addComponent<engine::ui::Text>();
    // The colour tag splits the string into two runs, the plain text before it and the tagged
    // digit.
    text.setText("Ammo <color=#ff0000>3</color>");
    text.setColor({1, 1, 1, 0.5f});
    GameObject& line = engine.createObject("Line");
    line.transform().setParent(&canvas->transform(), false);
    line.addComponent<RectTransform>();
    auto& ui = line.addComponent<engine::ui::UiLine>();
    ui.setPoints({{0, 0}, {10, 0}});
    ui.setWidth(3.0f);

    DrawList list = build();
    EXPECT_EQ(list.report.uiTexts, 1);
    EXPECT_EQ(list.report.uiLines, 1);
    // The label is created before the line and is expected first in the list; std::get throws if
    // another kind of item is there.
    const auto& drawn = std::get<ScreenText>(list.screen.at(0));
    EXPECT_FLOAT_EQ(drawn.pixelsPerUnit, 2.0f);
    EXPECT_EQ(drawn.box.size, glm::vec2(120, 40));
    ASSERT_EQ(drawn.runs.size(), 2u);
    EXPECT_FLOAT_EQ(drawn.runs[0].style.color.a, 0.5f);
    EXPECT_EQ(drawn.runs[1].text, "3");
    // The tagged run takes its colour from the tag, whereas the plain run keeps the text's half
    // alpha.
    EXPECT_EQ(drawn.runs[1].style.color, Color::red());
    // The text item is skipped by coverage(), so the area is the line's alone: 26 by 6 pixels, or
    // 156.
    auto [covered, centroid] = coverage(list);
    // Ten units long and three wide, half a width past each end, at two pixels a unit.
    EXPECT_NEAR(covered, (10.0f + 3.0f) * 2.0f * 3.0f * 2.0f, 0.5f);
}

}  // namespace
}  // namespace hosts::desktop
