/*
 * Checks a slider at three levels: limiting and rounding of values, notification of listeners, and
 * pointer input turned into values. The value tests call the setters directly, while the drag
 * tests queue pointer events and run a frame so that the slider handles them before its value is
 * read. Listeners append to `heard`, so its contents prove both how many changes were reported and
 * in what order.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "tests/engine/ui/ui_fixture.h"

using engine::ui::RectTransform;
using engine::ui::Slider;
using engine::ui::SliderDirection;
using testing::ElementsAre;
using testing::FloatEq;

using Sliders = testing_ui::UiTest;

struct ClampCase {
    const char* name;
    float min, max;
    bool wholeNumbers;
    float set;
    float expected;
};

class SliderValues : public testing_ui::UiTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderValues, keep_the_value_inside_the_range) {
    const ClampCase& c = GetParam();
    Slider& s = element("slider", {400, 300}, {200, 20}).addComponent<Slider>();
    // The range and rounding are in place before the value is set, so 12.4 in a whole-number range
    // of 0 to 10 must come out as 10.
    s.setMinValue(c.min);
    s.setMaxValue(c.max);
    s.setWholeNumbers(c.wholeNumbers);
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expected);
}

// The limits themselves are valid values, and 7.6 separates rounding (8) from truncation (7). Each
// name becomes part of a test name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SliderValues,
                         ::testing::Values(ClampCase{"inside", 2, 25, false, 7.9f, 7.9f},
                                           ClampCase{"below", 2, 25, false, -3, 2},
                                           ClampCase{"above", 2, 25, false, 40, 25},
                                           ClampCase{"whole_rounds", 0, 10, true, 7.6f, 8},
                                           ClampCase{"whole_and_clamped", 0, 10, true, 12.4f, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Sliders, a_slider_tells_its_listeners_once_per_change) {
    Slider& s = element("zoom", {400, 300}, {200, 20}).addComponent<Slider>();
    // The drag tests show a default range of 0 to 1, so the maximum must be raised before 10 can
    // be stored.
    s.setMaxValue(25.0f);
    std::vector<float> heard;
    s.onValueChanged.add([&](float v) { heard.push_back(v); });
    s.setValue(10.0f);
    s.setValue(10.0f);
    s.setValueWithoutNotify(12.0f);
    // Narrowing the range moves the value once.
    s.setMaxValue(8.0f);
    // The value is already 8, inside 2 to 8, so raising the minimum reports nothing. The
    // normalized value is then (8 - 2) / (8 - 2) = 1.
    s.setMinValue(2.0f);
    EXPECT_THAT(heard, ElementsAre(FloatEq(10.0f), FloatEq(8.0f)));
    EXPECT_FLOAT_EQ(s.normalizedValue(), 1.0f);
}

class SliderDrag : public testing_ui::UiTest {
protected:
    // A 200-wide track from x 300 to 500, with a fill and a 20-wide handle inside it.
    SliderDrag() {
        engine::GameObject& o = panel("slider", {400, 300}, {200, 20});
        slider = &o.addComponent<Slider>();
        engine::GameObject& fill = panel("Fill", {0, 0}, {0, 0}, &o);
        fill.getComponent<RectTransform>()->setSizeDelta({0, 0});
        slider->setFillRect(fill.getComponent<RectTransform>());
        engine::GameObject& handle = panel("Handle", {0, 0}, {20, 20}, &o);
        handle.getComponent<RectTransform>()->setSizeDelta({20, 0});
        handle.getComponent<RectTransform>()->setAnchoredPosition({0, 0});
        slider->setHandleRect(handle.getComponent<RectTransform>());
        // Added last, so nothing that the setup itself changes ends up in `heard`.
        slider->onValueChanged.add([this](float v) { heard.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> heard;
};

// The press lands clear of the handle, which rests at x 300, so the value jumps to (350 - 300) /
// 200 = 0.25. Three pixels more give 53 / 200 = 0.265.
TEST_F(SliderDrag, pressing_the_track_jumps_there_and_dragging_follows_the_finger) {
    events().pointerDown(0, {350, 300});
    host.runFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    // The value follows the finger at once, without waiting for the drag threshold.
    events().pointerMove(0, {353, 300});
    host.runFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.265f);
    // This is 100 pixels past the right end, so 300 / 200 = 1.5 is held at 1.
    events().pointerMove(0, {600, 300});
    host.runFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    events().pointerUp(0, {600, 300});
    host.runFrames(1);
    EXPECT_THAT(heard, ElementsAre(FloatEq(0.25f), FloatEq(0.265f), FloatEq(1.0f)));

    // The fill covers the track up to the value and the handle sits at it.
    slider->setValue(0.5f);
    EXPECT_EQ(slider->fillRect()->anchorMax(), glm::vec2(0.5f, 1.0f));
    EXPECT_NEAR(slider->handleRect()->screenRect().center().x, 400.0f, 1e-3f);
}

// At 0.5 the handle covers x 390 to 410, so the press at 406 grips it 6 pixels off centre. That
// offset is kept while dragging: (446 - 6 - 300) / 200 = 0.7.
TEST_F(SliderDrag, gripping_the_handle_off_centre_does_not_make_it_jump) {
    slider->setValue(0.5f);
    heard.clear();
    events().pointerDown(0, {406, 300});
    host.runFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    events().pointerMove(0, {446, 300});
    host.runFrames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.7f);
    events().pointerUp(0, {446, 300});
    host.runFrames(1);
    EXPECT_THAT(heard, ElementsAre(FloatEq(0.7f)));
}

TEST_F(SliderDrag, a_reversed_whole_number_slider_maps_the_track_backwards) {
    slider->setDirection(SliderDirection::RightToLeft);
    slider->setMaxValue(10.0f);
    slider->setWholeNumbers(true);
    heard.clear();
    // Read from the right, x 340 is 160 / 200 of the track, which is 8 of 10. Moving to 342 gives
    // 7.9, which rounds to 8 again, so only the press is reported.
    drag({340, 300}, {342, 300}, 1);
    EXPECT_FLOAT_EQ(slider->value(), 8.0f);
    EXPECT_THAT(heard, ElementsAre(FloatEq(8.0f)));
    EXPECT_FLOAT_EQ(slider->fillRect()->anchorMin().x, 0.2f);
}

TEST_F(SliderDrag, a_non_interactable_slider_ignores_the_finger) {
    slider->setInteractable(false);
    drag({350, 300}, {450, 300});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(heard.empty());
}
