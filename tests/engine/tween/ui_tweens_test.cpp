/*
 * Checks the tweens for interface elements: fades, colours, fills, anchored moves, scrolling,
 * texts and a combined pulse. The fixture builds a canvas of known size, and a helper places
 * elements on it. Tests then start tweens on the components, run eighth-second frames and read the
 * components back. Most expected values are halfway or final ones, which the linear ease keeps
 * exact.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

using engine::Color;
using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::Tween;
using engine::ui::RectTransform;
using testing::MatchesRegex;

namespace {

// An 800 × 600 canvas in pixels; elements are placed by their centre from the parent's lower-left corner.
struct UiTweensTest : testing::Test {
    engine::Engine engine;
    engine::FixedStepRunner host{engine, 0.125f};
    engine::ui::Canvas* canvas = nullptr;

    UiTweensTest() {
        // The screen size is set before the canvas exists, and the scale mode keeps one canvas
        // unit at one pixel, so the numbers in the tests are plain pixels.
        engine::Screen::setSize(800, 600);
        canvas = &engine.createObject("Canvas").addComponent<engine::ui::Canvas>();
        canvas->setScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
    }

    // Goes under the canvas unless another parent is given. With both anchors on the same corner,
    // the size delta is the element's size and does not change with the parent's.
    engine::GameObject& element(const std::string& name, glm::vec2 center, glm::vec2 size,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject& o = engine.createObject(name);
        o.transform().setParent(&(parent != nullptr ? *parent : canvas->gameObject()).transform(), false);
        auto& r = RectTransform::require(o);
        r.setAnchors({0, 0}, {0, 0});
        r.setSizeDelta(size);
        r.setAnchoredPosition(center);
        return o;
    }
};

}  // namespace

TEST_F(UiTweensTest, fades_colours_and_fills_reach_their_ends) {
    auto& group = element("group", {400, 300}, {800, 600}).addComponent<engine::ui::CanvasGroup>();
    group.setAlpha(0.0f);
    auto& image = element("image", {100, 100}, {50, 50}).addComponent<engine::ui::Image>();
    image.setFillAmount(0.0f);
    auto& text = element("text", {200, 100}, {50, 50}).addComponent<engine::ui::Text>();
    text.setColor({1.0f, 1.0f, 1.0f, 0.0f});

    // Shorter than one frame, so it must land on exactly 1 and not overshoot.
    engine::tween::fade(group, 1.0f, 0.1f);
    engine::tween::fillAmount(image, 0.5f, 1.0f).setEase(Ease::Linear);
    engine::tween::fade(text, 1.0f, 1.0f).setEase(Ease::Linear);
    engine::tween::color(image, Color{1.0f, 0.0f, 0.0f, 0.5f}, 1.0f).setEase(Ease::Linear);
    host.runFrames(4);
    EXPECT_EQ(group.alpha(), 1.0f);
    EXPECT_EQ(image.fillAmount(), 0.25f);
    EXPECT_EQ(text.alpha(), 0.5f);
    // The image starts white and opaque, so halfway to half-transparent red is 0.5 in green and
    // blue and 0.75 in alpha. The fill tween on the same image runs alongside without disturbing
    // it.
    EXPECT_EQ(image.color(), (Color{1.0f, 0.5f, 0.5f, 0.75f}));
    host.runFrames(4);
    EXPECT_EQ(image.fillAmount(), 0.5f);
    EXPECT_EQ(text.color(), (Color{1.0f, 1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(image.color(), (Color{1.0f, 0.0f, 0.0f, 0.5f}));
}

TEST_F(UiTweensTest, an_interface_fade_on_real_time_runs_while_the_game_is_paused) {
    auto& image = element("blood", {400, 300}, {800, 600}).addComponent<engine::ui::Image>();
    image.setAlpha(0.0f);
    engine::Time::setTimeScale(0.0f);
    engine::tween::fade(image, 1.0f, 0.5f).setUpdate(true).setEase(Ease::Linear);
    // Two frames are 0.25 s of real time, half of the fade, although game time stands still.
    host.runFrames(2);
    EXPECT_EQ(image.alpha(), 0.5f);
}

TEST_F(UiTweensTest, anchored_moves_bob_back_and_forth_forever) {
    auto& rect = RectTransform::require(element("arrow", {100, 0}, {10, 10}));
    Tween bob =
        engine::tween::anchorPosY(rect, 5.0f, 1.0f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo);
    host.runFrames(4);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(100.0f, 2.5f));
    // Sixteen frames in all are two seconds, one pass up and one back, so y is 0 again and x has
    // kept its 100.
    host.runFrames(12);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(100.0f, 0.0f));
    EXPECT_TRUE(bob.isPlaying());

    engine::tween::anchorPos(rect, {0.0f, 0.0f}, 0.5f);
    engine::tween::size(rect, {40.0f, 20.0f}, 0.5f);
    // Ends the endless bob and the two tweens just started, before they have run a frame. A bob
    // left alive would go on writing y against the new move.
    engine::tween::killTweensOf(rect);
    EXPECT_FALSE(bob.isActive());
    engine::tween::anchorPos(rect, {0.0f, 0.0f}, 0.5f);
    engine::tween::size(rect, {40.0f, 20.0f}, 0.5f);
    host.runFrames(4);
    EXPECT_EQ(rect.anchoredPosition(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(rect.rect().size, glm::vec2(40.0f, 20.0f));
}

TEST_F(UiTweensTest, a_scroll_view_eases_to_a_normalized_position) {
    engine::GameObject& view = element("view", {400, 300}, {200, 100});
    auto& scroll = view.addComponent<engine::ui::ScrollRect>();
    // The content is 1000 wide in a view of 200, which leaves 800 pixels to scroll. Its left edge
    // starts on the view's left edge, so the tween begins at normalized position 0.
    scroll.setContent(&RectTransform::require(element("content", {500, 50}, {1000, 100}, &view)));
    engine::tween::horizontalNormalizedPos(scroll, 1.0f, 0.5f).setEase(Ease::InOutSine);
    host.runFrames(2);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.5f, 1e-4f);
    host.runFrames(2);
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 1.0f, 1e-4f);
    engine::tween::normalizedPos(scroll, {0.25f, 0.0f}, 0.5f);
    host.runFrames(4);
    // Only the horizontal part is checked, because the content is as high as the view and has no
    // vertical way to go.
    EXPECT_NEAR(scroll.horizontalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(UiTweensTest, texts_are_typed_changed_and_counted) {
    auto& message = element("message", {400, 300}, {300, 50}).addComponent<engine::ui::Text>();
    message.setText("old");
    // Typing starts from nothing, so the old text does not show through behind the new characters.
    engine::tween::typeText(message, "Tap to fire", 1.0f);
    host.runFrames(4);
    EXPECT_EQ(message.text(), "Tap to");  // 5.5 of 11 characters, rounded
    host.runFrames(4);
    EXPECT_EQ(message.text(), "Tap to fire");

    engine::Random::seed(3);
    auto& score = element("score", {400, 200}, {300, 50}).addComponent<engine::ui::Text>();
    score.setText("1,150");
    // Here the starting text is the one the component holds. Half of its five characters rounds to
    // three settled ones.
    engine::tween::text(score, "2,300", 2.0f, engine::tween::ScrambleMode::Numerals);
    host.runFrames(8);
    EXPECT_THAT(score.text(), MatchesRegex("2,3[0-9][0-9]"));
    host.runFrames(8);
    EXPECT_EQ(score.text(), "2,300");

    // Counting is linear without an ease being set: half the time gives 20, where the default
    // curve of other tweens would give 30.
    engine::tween::countNumber(score, 0, 40, 0.5f);
    host.runFrames(2);
    EXPECT_EQ(score.text(), "20");
}

TEST_F(UiTweensTest, a_pulse_sequence_tints_and_punches_an_image_and_ends_with_it) {
    engine::GameObject& button = element("powerup", {100, 100}, {80, 80});
    auto& image = button.addComponent<engine::ui::Image>();
    engine::tween::Sequence pulse = engine::tween::sequence();
    Color tint{0.0f, 1.0f, 0.0f, 1.0f};
    // The two tints follow each other over one second, and the punch inserted at 0 runs beside
    // them for the same second without making the sequence longer.
    pulse.append(engine::tween::color(image, tint, 0.5f).setEase(Ease::Linear))
        .append(engine::tween::color(image, Color::white(), 0.5f).setEase(Ease::Linear))
        .insert(0.0f, engine::tween::punchScale(button.transform(), glm::vec3(1.002f), 1.0f, 1.0f, 0.01f));
    host.runFrames(2);
    // Halfway through the first tint, from white to green: red and blue have fallen to 0.5 while
    // green stays at 1.
    EXPECT_EQ(image.color(), (Color{0.5f, 1.0f, 0.5f, 1.0f}));
    EXPECT_GT(button.transform().localScale().x, 1.5f);
    host.runFrames(6);
    EXPECT_EQ(image.color(), Color::white());
    // The punch must leave the scale at exactly 1, or a pulse played again and again would slowly
    // resize the button.
    EXPECT_EQ(button.transform().localScale(), glm::vec3(1.0f));

    Tween fade = engine::tween::fade(image, 0.0f, 1.0f);
    // One frame lets the fade get going, so the destruction hits a running tween. Afterwards the
    // handle alone is read, since the image is gone.
    host.runFrames(1);
    engine.destroy(button);
    host.runFrames(2);
    EXPECT_FALSE(fade.isActive());
}
