/*
 * Plays fingers on UI widgets through Driver and checks what the widgets and their listeners
 * notice. The fixture lays out a canvas whose units are screen pixels, and each test adds the
 * widgets it needs. A press stays down until its release, while a tap, or a drag on something not
 * pressed, puts the finger down and lifts it by itself.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/automation/driver.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/touch_pad.h"

using engine::GameObject;
using engine::automation::Driver;
using engine::automation::DriverError;
using testing::ElementsAre;

namespace {

// An 800 x 600 screen with a canvas in pixels: a button, an aim pad on the left half, a joystick on the
// right and a slider; elements are placed by their centre.
struct Touch : testing::Test {
    engine::Engine engine;
    engine::content::ComponentRegistry registry;
    // Its initializer uses the engine and the registry, so both must be declared before it.
    Driver driver{engine, 0.1f, registry};
    GameObject* canvas = nullptr;
    std::vector<std::string> clicks;

    Touch() {
        engine::Screen::setSize(800, 600);
        canvas = &engine.createObject("Canvas");
        // With constant pixel size, a widget placed at (400, 100) is touched at exactly that
        // screen point.
        canvas->addComponent<engine::ui::Canvas>().setScaleMode(engine::ui::ScaleMode::ConstantPixelSize);
    }
    GameObject& widget(const std::string& name, glm::vec2 center, glm::vec2 size,
                       GameObject* parent = nullptr) {
        GameObject& o = engine.createObject(name);
        o.transform().setParent(&(parent ? *parent : *canvas).transform(), false);
        auto& rect = engine::ui::RectTransform::require(o);
        // Both anchors sit on the parent's (0, 0) corner, so the size delta is the whole size and
        // the position counts from that corner.
        rect.setAnchors({0, 0}, {0, 0});
        rect.setSizeDelta(size);
        rect.setAnchoredPosition(center);
        // The image is what a touch lands on: the popup below has nothing else and still blocks
        // the button.
        o.addComponent<engine::ui::Image>();
        return o;
    }
    engine::ui::Button& button(const std::string& name, glm::vec2 center) {
        auto& b = widget(name, center, {100, 40}).addComponent<engine::ui::Button>();
        // The name is captured by copy because the listener outlives this call.
        b.onClick.add([this, name] { clicks.push_back(name); });
        return b;
    }
    std::string errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const DriverError& e) {
            return e.what();
        }
        return "no error";
    }
};

}  // namespace

TEST_F(Touch, a_tap_clicks_the_button_under_the_centre_of_its_rectangle_in_two_frames) {
    button("Start Button", {400, 100});
    long before = engine::Time::frameCount();
    EXPECT_EQ(driver.touchPoint(driver.get("/Canvas/Start Button")), glm::vec2(400, 100));
    driver.tap("/Canvas/Start Button");
    EXPECT_THAT(clicks, ElementsAre("Start Button"));
    // One frame for the finger going down, one for it lifting.
    EXPECT_EQ(engine::Time::frameCount() - before, 2);
    EXPECT_FALSE(driver.isPressed("/Canvas/Start Button"));
}

TEST_F(Touch, refuses_to_touch_what_a_finger_could_not_reach) {
    button("Covered", {400, 100});
    // Created after the button and covering its centre, so the popup takes the touch.
    widget("Popup", {400, 100}, {300, 300});
    button("Hidden", {100, 500}).gameObject().setActive(false);
    // Made outside the canvas without a RectTransform, so there is no rectangle to aim at.
    engine.createObject("Bare");
    EXPECT_EQ(errorOf([&] { driver.tap("Covered"); }),
              "a touch at (400, 100) would land on /Canvas/Popup, not on /Canvas/Covered");
    EXPECT_EQ(errorOf([&] { driver.tap("Hidden"); }), "/Canvas/Hidden is inactive");
    EXPECT_EQ(errorOf([&] { driver.tap("Bare"); }), "/Bare has no screen rectangle (RectTransform)");
    // This message repeats the name as given, not the full path.
    EXPECT_EQ(errorOf([&] { driver.release("Covered"); }), "Covered is not pressed");
    EXPECT_TRUE(clicks.empty());
}

TEST_F(Touch, a_finger_holds_the_joystick_while_another_swipes_the_aim_pad) {
    auto& pad = widget("AimPad", {200, 300}, {400, 600}).addComponent<engine::ui::TouchPad>();
    GameObject& stick = widget("Joystick", {600, 300}, {200, 200});
    // (100, 100) is the centre of the 200 x 200 stick, since a child is placed from its parent's
    // corner.
    GameObject& knob = widget("Knob", {100, 100}, {50, 50}, &stick);
    auto& joystick = stick.addComponent<engine::ui::Joystick>();
    joystick.setKnob(&engine::ui::RectTransform::require(knob));
    glm::vec2 aimed{0.0f};
    pad.onTouchMove.add([&](glm::vec2 delta) { aimed += delta; });
    std::vector<float> axisWhileSwiping;
    // Samples the stick during each pad move, which shows that both fingers are down at the same
    // time.
    pad.onTouchMove.add([&](glm::vec2) { axisWhileSwiping.push_back(joystick.axis().x); });

    driver.press("Joystick");
    // The stick is already pressed, so this drag moves the finger and leaves it down. 100 pixels
    // is half the stick's width, enough to push the axis close to 1.
    driver.drag("Joystick", {100, 0}, 0.3);
    EXPECT_TRUE(driver.isPressed("Joystick"));
    EXPECT_TRUE(joystick.isTouched());
    EXPECT_GT(joystick.axis().x, 0.9f);

    long before = engine::Time::frameCount();
    driver.drag("AimPad", {-60, 30}, 0.5);  // a swipe: down, five steps, up
    // 0.5 / 0.1 = 5 moves, plus a frame for down and one for up, makes 7.
    EXPECT_EQ(engine::Time::frameCount() - before, 7);
    // The deltas of the separate steps add up to the whole swipe, scaled by the pad's sensitivity.
    EXPECT_FLOAT_EQ(aimed.x, -60.0f * pad.sensitivity());
    EXPECT_FLOAT_EQ(aimed.y, 30.0f * pad.sensitivity());
    EXPECT_FALSE(pad.isTouched());
    ASSERT_FALSE(axisWhileSwiping.empty());
    EXPECT_GT(axisWhileSwiping.back(), 0.9f);  // the stick stayed held through the swipe

    driver.release("Joystick");
    EXPECT_FALSE(joystick.isTouched());
    EXPECT_EQ(joystick.axis(), glm::vec2(0.0f));
    // The first press succeeds; the second is refused because that finger is still down.
    EXPECT_EQ(errorOf([&] {
                  driver.press("AimPad");
                  driver.press("AimPad");
              }),
              "/Canvas/AimPad is pressed already");
}

TEST_F(Touch, sets_a_slider_within_its_range_and_tells_its_listeners) {
    auto& slider = widget("Zoom", {400, 500}, {300, 20}).addComponent<engine::ui::Slider>();
    slider.setMaxValue(10.0f);
    std::vector<float> heard;
    slider.onValueChanged.add([&](float v) { heard.push_back(v); });
    driver.setSlider("Zoom", 4.5f);
    driver.setSlider("Zoom", 25.0f);
    // 4.5 passes unchanged and 25 is clamped to the maximum of 10 before the listener hears it.
    EXPECT_THAT(heard, ElementsAre(4.5f, 10.0f));
    slider.setInteractable(false);
    EXPECT_EQ(errorOf([&] { driver.setSlider("Zoom", 1.0f); }),
              "/Canvas/Zoom: the slider is not interactable");
    EXPECT_EQ(errorOf([&] { driver.setSlider("Canvas", 1.0f); }), "/Canvas has no Slider");
}
