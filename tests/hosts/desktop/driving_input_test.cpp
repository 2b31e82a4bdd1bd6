/*
 * Feeds SDL key, mouse and touch events to a desktop host with a hidden window and reads the
 * resulting throttle, brake and steering off the car. The fixture opens the window, loads the
 * scene and hands the platform to the host; its helpers then queue events, which take effect in
 * the frames the test runs next. A key, button or finger counts as held until its release event is
 * pushed, so the steps within a test build on one another.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/automation/key_input.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/vehicle_controller.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/rect_transform.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/null_renderer.h"
#include "hosts/desktop/sdl_platform.h"

namespace hosts::desktop {
namespace {

/// A car's on-screen controls (stick, gas and brake pedals) in a hidden SDL window, driven by SDL
/// events as the keyboard, the mouse and a finger make them.
class SdlDriving : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a display SDL is told to use its offscreen driver, before the window opens. The
        // last argument, 0, keeps a driver the environment has already chosen.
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
            // Skipping leaves SetUp here and the test body does not run, but TearDown still does;
            // it then resets pointers that are null, which does nothing.
            GTEST_SKIP() << "no SDL window can open here, so no SDL input arrives: " << error;
        }
        // Taken before the platform is moved into the host. Moving the unique_ptr leaves the
        // object where it is, so the pointer holds while the host keeps the platform.
        window = platform.get();
        engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
        engine = std::make_unique<engine::Engine>();
        engine::content::installContent(*engine, STILLSHOT_TEST_DATA "/fixtures");
        ASSERT_TRUE(engine->loadScene("DesktopDriving"));
        host = std::make_unique<DesktopHost>(*engine, std::move(platform), std::make_unique<NullRenderer>(),
                                             DesktopSettings::defaults());
        // Game time advances by a sixtieth of a second a frame, so the frame counts in the tests
        // mean the same on a slow machine.
        host->setFixedStep(1.0f / 60.0f);
        // Opening the window queues events of its own; they are collected and dropped so that the
        // tests start from an empty queue.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        host->runFrames(1);
        car = engine->find("Car")->getComponent<engine::physics::VehicleController>();
    }
    void TearDown() override {
        // The host was built on a reference to the engine, so it goes first. The key state is
        // static and would otherwise carry a held key into the next test.
        host.reset();
        engine.reset();
        engine::automation::KeyInput::reset();
    }

    void key(Uint32 type, SDL_Keycode code) {
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window->windowId();
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        // SDL copies the event into its queue, so the local one may go out of scope.
        SDL_PushEvent(&e);
    }
    void mouse(Uint32 type, const char* widget) {
        // The middle of the widget, turned from the engine's screen coordinates into the window's,
        // which mouse events use.
        const glm::vec2 at = window->toWindow(
            engine::ui::RectTransform::require(*engine->find(widget)).screenPoint({0.5f, 0.5f}));
        SDL_Event e{};
        e.type = type;
        e.button.windowID = window->windowId();
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = static_cast<Sint32>(at.x);
        e.button.y = static_cast<Sint32>(at.y);
        SDL_PushEvent(&e);
    }
    void finger(Uint32 type, glm::vec2 screen) {
        SDL_Event e{};
        e.type = type;
        // Down, motion and up share these ids, which makes them one finger's gesture.
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 3;
        // SDL gives touches as fractions of the window with y downwards, while screen points have
        // y upwards: (160, 45) becomes (0.5, 0.75). The divisors must match the window size set in
        // SetUp.
        e.tfinger.x = screen.x / 320.0f;
        e.tfinger.y = 1.0f - screen.y / 180.0f;
        e.tfinger.pressure = 1.0f;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<DesktopHost> host;
    SdlPlatform* window = nullptr;
    engine::physics::VehicleController* car = nullptr;
};

TEST_F(SdlDriving, w_and_s_or_the_arrows_drive_and_a_and_d_steer) {
    key(SDL_KEYDOWN, SDLK_w);
    host->runFrames(2);
    EXPECT_FLOAT_EQ(car->throttle(), 1.0f);
    EXPECT_FLOAT_EQ(car->steering(), 0.0f);
    // W has not been released, so both keys are down here.
    key(SDL_KEYDOWN, SDLK_a);
    host->runFrames(2);
    EXPECT_FLOAT_EQ(car->throttle(), 1.0f) << "a diagonal still gives full gas";
    EXPECT_FLOAT_EQ(car->steering(), -1.0f);
    key(SDL_KEYUP, SDLK_w);
    key(SDL_KEYUP, SDLK_a);
    host->runFrames(2);
    EXPECT_FLOAT_EQ(car->throttle(), 0.0f);
    EXPECT_FLOAT_EQ(car->steering(), 0.0f);
    // Back on a car rolling forward brakes; on a standing one it reverses.
    engine->find("Car")->getComponent<engine::physics::Rigidbody>()->setVelocity({0.0f, 0.0f, 8.0f});
    key(SDL_KEYDOWN, SDLK_DOWN);
    // A single frame, so that the car is still rolling when the brake is read.
    host->runFrame();
    EXPECT_FLOAT_EQ(car->brake(), 1.0f);
    EXPECT_FLOAT_EQ(car->throttle(), 0.0f);
    // The down key is still held; with the speed gone, the same key now means reverse.
    engine->find("Car")->getComponent<engine::physics::Rigidbody>()->setVelocity({0.0f, 0.0f, 0.0f});
    key(SDL_KEYDOWN, SDLK_RIGHT);
    host->runFrames(2);
    EXPECT_FLOAT_EQ(car->throttle(), -1.0f);
    EXPECT_FLOAT_EQ(car->brake(), 0.0f);
    EXPECT_FLOAT_EQ(car->steering(), 1.0f);
}

TEST_F(SdlDriving, the_mouse_holds_a_pedal_down_and_a_finger_pushes_the_stick) {
    mouse(SDL_MOUSEBUTTONDOWN, "Canvas/Controls/Throttle");
    host->runFrames(10);
    EXPECT_FLOAT_EQ(car->throttle(), 1.0f) << "held, not clicked";
    mouse(SDL_MOUSEBUTTONUP, "Canvas/Controls/Throttle");
    host->runFrame();
    EXPECT_FLOAT_EQ(car->throttle(), 0.0f);

    const glm::vec2 centre =
        engine::ui::RectTransform::require(*engine->find("Canvas/Controls/Stick")).screenPoint({0.5f, 0.5f});
    finger(SDL_FINGERDOWN, centre);
    host->runFrame();
    // The stick is pushed from where the finger landed: 60 pixels to the right is full steering,
    // and with no upward part the throttle stays at zero.
    finger(SDL_FINGERMOTION, centre + glm::vec2(60.0f, 0.0f));
    host->runFrames(2);
    EXPECT_FLOAT_EQ(car->steering(), 1.0f);
    EXPECT_NEAR(car->throttle(), 0.0f, 1e-5f);
    // Lifting the finger lets the stick spring back, so the steering returns to zero without
    // another event.
    finger(SDL_FINGERUP, centre + glm::vec2(60.0f, 0.0f));
    host->runFrames(2);
    EXPECT_FLOAT_EQ(car->steering(), 0.0f);
}

}  // namespace
}  // namespace hosts::desktop
