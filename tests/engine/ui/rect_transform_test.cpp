/*
 * Checks the arithmetic that turns anchors, pivot, offsets, rotation and canvas scale into screen
 * rectangles. Two tables drive most of it: one places a child inside a fixed parent panel, the
 * other fits a reference resolution to various screens. Two plain tests cover turning and scaling
 * about the pivot, and the conversion between local and anchored positions. Rectangles are held as
 * a lower-left corner plus a size, with y pointing up.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::ui::Canvas;
using engine::ui::Rect;
using engine::ui::RectTransform;
using engine::ui::ScaleMode;
using testing_ui::UiTest;

namespace {

// Compares component by component with a tolerance, because rotation and scaling leave small
// rounding errors that an exact comparison would reject.
void expectRect(const Rect& actual, glm::vec2 min, glm::vec2 size) {
    EXPECT_NEAR(actual.min.x, min.x, 1e-3f);
    EXPECT_NEAR(actual.min.y, min.y, 1e-3f);
    EXPECT_NEAR(actual.size.x, size.x, 1e-3f);
    EXPECT_NEAR(actual.size.y, size.y, 1e-3f);
}

}  // namespace

using Rectangles = UiTest;

// The five layout inputs of a child, followed by the screen rectangle they must give. Anchors are
// fractions of the parent, the pivot is a fraction of the child itself, and sizeDelta is added to
// the size of the anchored area.
struct PlacementCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 screenMin, screenSize;
};

class RectPlacement : public UiTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(RectPlacement, places_the_rectangle_inside_a_parent_panel) {
    const PlacementCase& c = GetParam();
    // A 400 × 200 panel with its lower-left corner at (100, 50).
    engine::GameObject& parent = element("parent", {300, 150}, {400, 200});
    engine::GameObject& child = element("child", {0, 0}, {0, 0}, &parent);
    auto& r = *child.getComponent<RectTransform>();
    r.setAnchors(c.anchorMin, c.anchorMax);
    r.setPivot(c.pivot);
    r.setAnchoredPosition(c.anchoredPosition);
    // The size delta is the whole size only when the two anchors coincide. When they are apart it
    // is added to the stretch between them, so it may be negative.
    r.setSizeDelta(c.sizeDelta);
    expectRect(r.screenRect(), c.screenMin, c.screenSize);
}

// The parent spans (100, 50) to (500, 250). Stretched with margins, the size is 400 - 20 by 200 -
// 40, centred on (300, 150), so the corner is (110, 70). With the pivot in the top left, the
// anchor (100, 250) moves by (5, -5) to (105, 245), and the box hangs 30 below it, down to y =
// 215. For the right half, the anchors alone give 200 × 200 starting at x = 300.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectPlacement,
    ::testing::Values(
        PlacementCase{
            "centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20}, {275, 140}, {50, 20}},
        PlacementCase{"offset_from_centre",
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {0.5f, 0.5f},
                      {10, -5},
                      {50, 20},
                      {285, 135},
                      {50, 20}},
        PlacementCase{"stretched_with_margins",
                      {0, 0},
                      {1, 1},
                      {0.5f, 0.5f},
                      {0, 0},
                      {-20, -40},
                      {110, 70},
                      {380, 160}},
        PlacementCase{
            "top_left_corner_pivot", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {30, 30}, {105, 215}, {30, 30}},
        PlacementCase{"right_half", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0}, {300, 50}, {200, 200}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Rectangles, rotation_and_scale_turn_the_rectangle_about_its_pivot) {
    engine::GameObject& o = element("knob", {400, 300}, {100, 20});
    auto& r = *o.getComponent<RectTransform>();
    r.setRotationDegrees(90.0f);
    EXPECT_NEAR(r.rotationDegrees(), 90.0f, 1e-3f);
    // A quarter turn swaps the sides of the 100 × 20 box about its centre, giving x 390..410 and y
    // 250..350.
    expectRect(r.screenRect(), {390, 250}, {20, 100});
    // The hit test follows the rotation. (400, 345) is inside only because of the turn, while
    // (445, 300) would have been inside the unrotated box.
    EXPECT_TRUE(r.containsScreenPoint({400, 345}));
    EXPECT_FALSE(r.containsScreenPoint({445, 300}));

    // The rotation is undone first so that the scale can be checked alone: 100 × 2 by 20 × 0.5,
    // still centred on (400, 300).
    r.setRotationDegrees(0.0f);
    r.setLocalScale({2.0f, 0.5f});
    expectRect(r.screenRect(), {300, 295}, {200, 10});
}

TEST_F(Rectangles, local_position_round_trips_through_anchored_position) {
    engine::GameObject& parent = element("parent", {300, 150}, {400, 200});
    engine::GameObject& child = element("child", {50, 50}, {10, 10}, &parent);
    auto& r = *child.getComponent<RectTransform>();
    // The parent's pivot is its centre, so its lower-left corner is at (-200, -100) in its frame.
    EXPECT_EQ(r.localPosition(), glm::vec2(-150, -50));
    // Anchored positions here count from the parent's lower-left corner and local ones from its
    // pivot. Moving to the pivot therefore reads back as half the parent's size, and the 10 × 10
    // box is centred on (300, 150).
    r.setLocalPosition({0, 0});
    EXPECT_EQ(r.anchoredPosition(), glm::vec2(200, 100));
    expectRect(r.screenRect(), {295, 145}, {10, 10});
}

// expectedScale is the number of screen pixels per canvas unit. A match of 0 follows the width
// ratio, 1 follows the height ratio, and values between blend the two.
struct ScalingCase {
    const char* name;
    int screenWidth, screenHeight;
    ScaleMode mode;
    float match;
    float expectedScale;
};

class CanvasScaling : public UiTest, public ::testing::WithParamInterface<ScalingCase> {};

TEST_P(CanvasScaling, fits_the_reference_resolution_to_the_screen) {
    const ScalingCase& c = GetParam();
    engine::Screen::setSize(c.screenWidth, c.screenHeight);
    canvas->setScaleMode(c.mode);
    // This is set for every case but counts only in the constant-pixel-size mode. The other cases
    // would fail if the factor of 2 leaked into screen-size scaling.
    canvas->setScaleFactor(2.0f);
    canvas->setReferenceResolution({1920, 1080});
    canvas->setMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas->effectiveScaleFactor(), c.expectedScale, 1e-4f);
    // The canvas size is the screen measured in canvas units: 1280 × 720 at a scale of 2/3 is
    // again 1920 × 1080.
    glm::vec2 size = canvas->canvasSize();
    EXPECT_NEAR(size.x, static_cast<float>(c.screenWidth) / c.expectedScale, 1e-2f);
    EXPECT_NEAR(size.y, static_cast<float>(c.screenHeight) / c.expectedScale, 1e-2f);

    // Whatever the scale, a full-canvas panel covers the screen and a reference-sized box keeps its
    // proportions.
    engine::GameObject& full = element("full", {0, 0}, {0, 0});
    full.getComponent<RectTransform>()->stretchToParent();
    expectRect(full.getComponent<RectTransform>()->screenRect(), {0, 0},
               {static_cast<float>(c.screenWidth), static_cast<float>(c.screenHeight)});
    // A tenth of the reference resolution each way. Its ratio survives only if one scale is used
    // for both axes, even on a portrait screen.
    engine::GameObject& box = element("box", {0, 0}, {192, 108});
    Rect boxRect = box.getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(boxRect.size.x / boxRect.size.y, 192.0f / 108.0f, 1e-3f);
}

// The wide phone has ratios 2340 / 1920 = 1.21875 and 1080 / 1080 = 1, so halfway gives √1.21875 ≈
// 1.104. The portrait tablet has 0.8 and about 1.896, which give √1.517 ≈ 1.232.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScaling,
    ::testing::Values(
        ScalingCase{"reference_screen", 1920, 1080, ScaleMode::ScaleWithScreenSize, 0.5f, 1.0f},
        ScalingCase{"small_desktop_by_width", 1280, 720, ScaleMode::ScaleWithScreenSize, 0.0f,
                    1280.0f / 1920.0f},
        ScalingCase{"wide_phone_by_height", 2340, 1080, ScaleMode::ScaleWithScreenSize, 1.0f, 1.0f},
        ScalingCase{"wide_phone_by_width", 2340, 1080, ScaleMode::ScaleWithScreenSize, 0.0f,
                    2340.0f / 1920.0f},
        // Halfway in log space: the geometric mean of the width and height ratios.
        ScalingCase{"wide_phone_halfway", 2340, 1080, ScaleMode::ScaleWithScreenSize, 0.5f,
                    std::sqrt(2340.0f / 1920.0f)},
        ScalingCase{"portrait_tablet_halfway", 1536, 2048, ScaleMode::ScaleWithScreenSize, 0.5f,
                    std::sqrt((1536.0f / 1920.0f) * (2048.0f / 1080.0f))},
        ScalingCase{"constant_pixel_size", 1000, 500, ScaleMode::ConstantPixelSize, 0.5f, 2.0f}),
    [](const auto& info) { return std::string(info.param.name); });
