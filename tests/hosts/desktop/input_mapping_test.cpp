/*
 * Feeds hand-made SDL mouse, key, finger and wheel events to the sample scene and checks how they
 * move its aim pad, joystick, zoom slider and fire button. The helpers only queue an event; it
 * takes effect when the host next runs a frame, so where a test places its frames decides which
 * events arrive together. Positions are in screen pixels counted from the lower left, and the
 * helpers turn them into what SDL reports. Tests that need other settings or a fresh scene call
 * open again, which rebuilds the window, engine and host.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/automation/key_input.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/touch_pad.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/null_renderer.h"
#include "hosts/desktop/sdl_platform.h"

namespace hosts::desktop {
namespace {

/// The sample scene in a hidden SDL window, fed with SDL events as a player's mouse, keyboard and
/// fingers would make them. Nothing is drawn: the null renderer stands in for OpenGL.
class SdlInput : public ::testing::Test {
protected:
    void SetUp() override { open(DesktopSettings::defaults()); }

    // May be called again in the middle of a test. Everything is rebuilt, so widget pointers found
    // earlier are no longer valid and must be looked up anew; window and fireButton are refreshed
    // here, while clicks keeps its count.
    void open(DesktopSettings settings) {
        // The old host goes before the engine it was built with, and both go before a new window
        // is opened.
        host.reset();
        engine.reset();
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        WindowOptions options;
        options.size = {320, 180};
        options.hidden = true;
        std::string error;
        std::unique_ptr<SdlPlatform> platform = SdlPlatform::open(options, error);
        if (platform == nullptr) {
            GTEST_SKIP() << "no SDL window can open here, so no SDL input arrives: " << error;
        }
        // Kept as a plain pointer because ownership moves into the host below; it is good only as
        // long as that host lives.
        window = platform.get();
        engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
        engine = std::make_unique<engine::Engine>();
        engine::content::installContent(*engine, STILLSHOT_TEST_DATA "/fixtures");
        ASSERT_TRUE(engine->loadScene("DesktopSample"));
        host = std::make_unique<DesktopHost>(*engine, std::move(platform), std::make_unique<NullRenderer>(),
                                             std::move(settings));
        host->setFixedStep(1.0f / 60.0f);
        SDL_PumpEvents();
        // Drops the events that opening the window caused, so the tests see only the ones they
        // push themselves.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        host->runFrames(1);
        fireButton = find<engine::ui::Button>("Fire Button");
        fireButton->onClick.add([this] { ++clicks; });
    }
    void TearDown() override {
        host.reset();
        engine.reset();
        engine::automation::KeyInput::reset();
    }

    template <class T>
    T* find(const char* name) {
        engine::GameObject* object = engine->find(name);
        return object != nullptr ? object->getComponent<T>() : nullptr;
    }

    // Builds either a motion or a button event, since SDL keeps their coordinates in different
    // members of the event union. The button argument is ignored for motion.
    void mouse(Uint32 type, glm::vec2 screen, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        glm::vec2 at = window->toWindow(screen);
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = window->windowId();
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
        } else {
            e.button.windowID = window->windowId();
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        // SDL copies the event into its queue, so the local variable may go out of scope at once.
        SDL_PushEvent(&e);
    }
    // Sends one edge only: a key stays held over any number of frames until a test sends its
    // SDL_KEYUP.
    void key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window->windowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        // Only the key code is filled in; scancode, modifiers and repeat stay zero.
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    }
    void finger(Uint32 type, glm::vec2 screen) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        // Down, motion and up share the same touch and finger numbers, so they read as one
        // finger's stroke.
        e.tfinger.fingerId = 7;
        // SDL gives fingers as shares of the window with y running down, so the divisors must
        // match the window size set in open. The fire point {290, 25} becomes x = 290 / 320 =
        // 0.906 and y = 1 - 25 / 180 = 0.861.
        e.tfinger.x = screen.x / 320.0f;
        e.tfinger.y = 1.0f - screen.y / 180.0f;
        e.tfinger.pressure = 1.0f;
        SDL_PushEvent(&e);
    }
    void wheel(float notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = window->windowId();
        // The cast cuts half a notch to 0, so a fine wheel's movement survives only in preciseY.
        e.wheel.y = static_cast<Sint32>(notches);
        e.wheel.preciseY = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<DesktopHost> host;
    SdlPlatform* window = nullptr;
    engine::ui::Button* fireButton = nullptr;
    int clicks = 0;
    // A point on the aim pad; fire below is a point on the fire button. Both depend on the sample
    // scene's layout at 320 by 180.
    const glm::vec2 pad{100, 40};
    const glm::vec2 fire{290, 25};
};

TEST_F(SdlInput, a_mouse_drag_on_the_aim_pad_moves_it_by_the_sensitivity) {
    // The expected delta for the same drag of {30, 10}: sensitivity 2 doubles it to {60, 20}, and
    // invertY turns only y, to {30, -10}.
    struct Case {
        float sensitivity;
        bool invertY;
        glm::vec2 delta;
    };
    for (const Case& c :
         {Case{1.0f, false, {30, 10}}, Case{2.0f, false, {60, 20}}, Case{1.0f, true, {30, -10}}}) {
        DesktopSettings settings = DesktopSettings::defaults();
        settings.mouseSensitivity = c.sensitivity;
        settings.invertY = c.invertY;
        open(settings);
        auto* touchPad = find<engine::ui::TouchPad>("Aim Pad");
        ASSERT_NE(touchPad, nullptr);
        mouse(SDL_MOUSEBUTTONDOWN, pad);
        // The press gets a frame of its own, so the aim pad is already held when the motion
        // arrives and the next frame's delta is the drag alone.
        host->runFrame();
        EXPECT_TRUE(touchPad->isTouched());
        mouse(SDL_MOUSEMOTION, pad + glm::vec2(30, 10));
        host->runFrame();
        EXPECT_EQ(touchPad->delta(), c.delta) << "sensitivity " << c.sensitivity << " invert " << c.invertY;
        mouse(SDL_MOUSEBUTTONUP, pad + glm::vec2(30, 10));
        host->runFrame();
        EXPECT_FALSE(touchPad->isTouched());
        // A drag is aiming, not a shot.
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(SdlInput, a_click_on_the_button_space_and_a_click_on_the_open_scene_fire) {
    mouse(SDL_MOUSEBUTTONDOWN, fire);
    // Press and release arrive in the same frame and must still make one click.
    mouse(SDL_MOUSEBUTTONUP, fire);
    host->runFrame();
    EXPECT_EQ(clicks, 1);

    key(SDL_KEYDOWN, SDLK_SPACE);
    host->runFrame();
    // The key state is read while Space is still down; the shot is checked after the release. The
    // count runs on through the test, from 1 to 2 to 3.
    EXPECT_TRUE(engine::automation::KeyInput::getKey("Space"));
    key(SDL_KEYUP, SDLK_SPACE);
    host->runFrame();
    EXPECT_EQ(clicks, 2);

    // The same point the drag test starts from, but with no motion between press and release, so
    // it counts as a shot and not as aiming.
    mouse(SDL_MOUSEBUTTONDOWN, pad);
    mouse(SDL_MOUSEBUTTONUP, pad);
    host->runFrame();
    EXPECT_EQ(clicks, 3);
}

TEST_F(SdlInput, a_finger_taps_the_button_and_drags_the_aim_pad) {
    finger(SDL_FINGERDOWN, fire);
    finger(SDL_FINGERUP, fire);
    host->runFrame();
    EXPECT_EQ(clicks, 1);

    auto* touchPad = find<engine::ui::TouchPad>("Aim Pad");
    finger(SDL_FINGERDOWN, pad);
    host->runFrame();
    finger(SDL_FINGERMOTION, pad + glm::vec2(16, 0));
    host->runFrame();
    // The position went through a share of the window, where 16 pixels are 0.05 of the width, so
    // the result is compared with a tolerance and not exactly.
    EXPECT_NEAR(touchPad->delta().x, 16.0f, 0.5f);
    finger(SDL_FINGERUP, pad + glm::vec2(16, 0));
    host->runFrame();
    EXPECT_FALSE(touchPad->isTouched());
}

TEST_F(SdlInput, each_wheel_notch_and_zoom_key_moves_the_zoom_slider_one_whole_number) {
    // Between two steps the whole part counts: 3.7 up gives 3 + 1 = 4, and 4.9 down gives 4 - 1 =
    // 3, not 4. Past the end the value is held: 5 + 4 stops at 6.
    struct Case {
        const char* name;
        float min, max, start;
        std::vector<float> notches;  ///< wheel notches, then +1 for each "=" key and -1 for each "-"
        bool keys;
        float expected;
    };
    // The mission's slider runs from 2 to the rifle's largest zoom and is not held to whole numbers.
    const Case cases[] = {
        {"a notch up", 2, 6, 2, {1}, false, 3},
        {"three notches in one event", 1, 11, 1, {3}, false, 4},
        {"up from between two steps", 2, 6, 3.7f, {1}, false, 4},
        {"down from between two steps", 2, 6, 4.9f, {-1}, false, 3},
        {"half notches of a fine wheel add up", 2, 6, 2, {0.5f, 0.5f}, false, 3},
        {"no further than the end", 2, 6, 5, {4}, false, 6},
        {"the keys", 2, 9, 5, {1, 1, -1}, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case, so no part of a notch is left over from the one before.
        open(DesktopSettings::defaults());
        auto* slider = find<engine::ui::Slider>("Zoom Slider");
        ASSERT_NE(slider, nullptr);
        // Without this the starts 3.7 and 4.9 could not stand. The range is set before the value,
        // so the start is placed within the case's own limits and not the scene's.
        slider->setWholeNumbers(false);
        slider->setMinValue(c.min);
        slider->setMaxValue(c.max);
        slider->setValue(c.start);
        for (float n : c.notches) {
            if (c.keys) {
                SDL_Keycode code = n > 0 ? SDLK_EQUALS : SDLK_MINUS;
                key(SDL_KEYDOWN, code);
                key(SDL_KEYUP, code);
            } else {
                wheel(n);
            }
            // One frame for each entry, so the two half notches come in separate frames and the
            // first must be remembered until the second completes the step.
            host->runFrame();
        }
        EXPECT_FLOAT_EQ(slider->value(), c.expected);
    }
}

TEST_F(SdlInput, the_move_keys_hold_the_stick_over_until_released) {
    auto* stick = find<engine::ui::Joystick>("Stick");
    ASSERT_NE(stick, nullptr);
    key(SDL_KEYDOWN, SDLK_d);
    host->runFrames(2);
    EXPECT_NEAR(stick->axis().x, 1.0f, 1e-3f);
    EXPECT_NEAR(stick->axis().y, 0.0f, 1e-3f);
    // D is still held, so this asks for a diagonal. Only y is checked, with a bound that a
    // diagonal of length one, about 0.71 on each axis, passes.
    key(SDL_KEYDOWN, SDLK_w);
    host->runFrames(2);
    EXPECT_GT(stick->axis().y, 0.5f);
    // Both keys go up before the next frame, after which the stick must be let go entirely and
    // rest at exactly zero.
    key(SDL_KEYUP, SDLK_d);
    key(SDL_KEYUP, SDLK_w);
    host->runFrames(2);
    EXPECT_FALSE(stick->isTouched());
    EXPECT_EQ(stick->axis(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace hosts::desktop
