/*
 * Plays the sample scene through a virtual game controller and checks what the on-screen aim pad,
 * joystick, fire button and key state make of it. A test sets a pad axis or button, runs a few
 * frames so that the host can carry it into the scene, then reads the widgets. The fixture holds
 * the engine, host and pad for one test, and the click handler it adds to the fire button counts
 * shots. Nothing set on the pad shows in the scene before frames are run.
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
#include "engine/core/game_object.h"
#include "engine/setup/engine_setup.h"
#include "engine/ui/button.h"
#include "engine/ui/joystick.h"
#include "engine/ui/touch_pad.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/null_renderer.h"
#include "hosts/desktop/sdl_platform.h"
#include "tests/hosts/desktop/virtual_pad.h"

namespace hosts::desktop {
namespace {

// At this step a speed of 600 pixels a second comes to 600 / 60 = 10 pixels a frame, the unit the
// aim cases are written in.
constexpr float kStep = 1.0f / 60.0f;

/// The sample scene in a hidden SDL window with SDL's own virtual pad plugged in after the window
/// opened: the pad reaches the game only through SDL's game controller events and the host.
class PadInput : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            // The driver has to be chosen before the window opens. The last argument 0 keeps a
            // value already set in the environment.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        WindowOptions options;
        options.size = {320, 180};
        options.hidden = true;
        std::string error;
        std::unique_ptr<SdlPlatform> platform = SdlPlatform::open(options, error);
        if (platform == nullptr) {
            // Skipping leaves SetUp with the engine, host and pad still null. TearDown runs even
            // so, and resetting empty pointers does nothing.
            GTEST_SKIP() << "no SDL window can open here: " << error;
        }
        engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
        engine = std::make_unique<engine::Engine>();
        engine::content::installContent(*engine, STILLSHOT_TEST_DATA "/fixtures");
        ASSERT_TRUE(engine->loadScene("DesktopSample"));
        host = std::make_unique<DesktopHost>(*engine, std::move(platform), std::make_unique<NullRenderer>());
        host->setFixedStep(kStep);
        SDL_PumpEvents();
        // Events left from opening the window are dropped here, before the pad exists. Flushing
        // after the pad is made would also throw away the event that announces it.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        pad = std::make_unique<VirtualPad>();
        ASSERT_TRUE(pad->plugged()) << SDL_GetError();
        host->runFrames(2);
        engine->find("Fire Button")->getComponent<engine::ui::Button>()->onClick.add([this] { ++shots; });
    }
    void TearDown() override {
        // Taken down in the reverse of the order they were built, so the engine outlives the host
        // that was made with it. The key state is static and would otherwise carry over into the
        // next test.
        pad.reset();
        host.reset();
        engine.reset();
        engine::automation::KeyInput::reset();
    }

    // Null when the scene has no object of that name, so callers check the result before using it.
    template <class T>
    T* find(const char* name) {
        engine::GameObject* object = engine->find(name);
        return object != nullptr ? object->getComponent<T>() : nullptr;
    }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<DesktopHost> host;
    std::unique_ptr<VirtualPad> pad;
    int shots = 0;
};

TEST_F(PadInput, the_right_stick_aims_past_its_dead_zone_along_its_response_curve) {
    // Worked example for 0.575: (0.575 - 0.15) / (1 - 0.15) = 0.5, squared 0.25, times 10 pixels
    // gives 2.5. Sensitivity multiplies the result and invertY flips only the sign of y.
    struct Case {
        const char* name;
        glm::vec2 stick;
        float sensitivity;
        bool invertY;
        glm::vec2 perFrame;  ///< aim pad pixels in one frame
    };
    // Full push is 600 pixels a second, 10 a frame; past the dead zone of 0.15 the push is squared.
    const Case cases[] = {
        {"inside the dead zone", {0.1f, 0.0f}, 1.0f, false, {0.0f, 0.0f}},
        {"full right", {1.0f, 0.0f}, 1.0f, false, {10.0f, 0.0f}},
        {"half way past the dead zone is a quarter", {0.575f, 0.0f}, 1.0f, false, {2.5f, 0.0f}},
        {"up", {0.0f, 1.0f}, 1.0f, false, {0.0f, 10.0f}},
        {"up upside down", {0.0f, 1.0f}, 1.0f, true, {0.0f, -10.0f}},
        {"twice the sensitivity", {-1.0f, 0.0f}, 2.0f, false, {-20.0f, 0.0f}},
    };
    auto* aimPad = find<engine::ui::TouchPad>("Aim Pad");
    ASSERT_NE(aimPad, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the defaults, so an inverted axis or a sensitivity from the case
        // before does not linger.
        DesktopSettings settings = DesktopSettings::defaults();
        settings.stickAim.sensitivity = c.sensitivity;
        settings.stickAim.invertY = c.invertY;
        host->input().setSettings(settings);
        // The call names the X axis, but the vector carries both: the "up" cases push y alone.
        pad->stick(SDL_CONTROLLER_AXIS_RIGHTX, c.stick);
        host->runFrames(3);
        EXPECT_EQ(aimPad->isTouched(), c.perFrame != glm::vec2(0.0f));
        // The delta is that of the last frame, not a sum: three frames at full push still read 10,
        // not 30.
        EXPECT_NEAR(aimPad->delta().x, c.perFrame.x, 0.05f);
        EXPECT_NEAR(aimPad->delta().y, c.perFrame.y, 0.05f);
        // Centring the stick makes the aim pad let go, so the next case starts from an untouched
        // pad.
        pad->stick(SDL_CONTROLLER_AXIS_RIGHTX, {0.0f, 0.0f});
        host->runFrames(2);
        EXPECT_FALSE(aimPad->isTouched()) << "the stick let go but the aim pad is still held";
    }
    // Taking hold of the aim pad and letting go six times over must not count as a tap that fires.
    EXPECT_EQ(shots, 0);
}

TEST_F(PadInput, the_right_trigger_fires_once_pulled_and_the_left_stick_moves_until_the_pad_is_pulled_out) {
    // From rest, 0.4 is too little to press, so letting go again must leave no shot behind.
    pad->trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f);
    host->runFrames(2);
    pad->trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    host->runFrames(2);
    EXPECT_EQ(shots, 0) << "a trigger touched less than half way fired";
    pad->trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    host->runFrames(2);
    // Easing off a little does not let go.
    pad->trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.4f);
    host->runFrames(2);
    // Still no shot: the click is counted when the trigger is let go, not when it is pulled. The
    // same 0.4 that was too little to press is enough to keep holding.
    EXPECT_EQ(shots, 0);
    pad->trigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    host->runFrames(2);
    EXPECT_EQ(shots, 1);

    auto* stick = find<engine::ui::Joystick>("Stick");
    ASSERT_NE(stick, nullptr);
    pad->stick(SDL_CONTROLLER_AXIS_LEFTX, {1.0f, 0.0f});
    host->runFrames(2);
    EXPECT_NEAR(stick->axis().x, 1.0f, 1e-3f);
    pad->stick(SDL_CONTROLLER_AXIS_LEFTX, {0.0f, -0.575f});
    host->runFrames(2);
    EXPECT_NEAR(stick->axis().x, 0.0f, 1e-3f);
    // A quarter of the way after the pad's response, less the on-screen stick's own dead zone.
    EXPECT_LT(stick->axis().y, -0.1f);
    // The response gives (0.575 - 0.15) / 0.85 = 0.5, squared 0.25; the band from 0.1 to 0.3
    // leaves room for what the on-screen stick takes off.
    EXPECT_GT(stick->axis().y, -0.3f);

    // The left stick is still pushed down here, so with the right stick and A the pad holds three
    // things at once when it is unplugged.
    pad->stick(SDL_CONTROLLER_AXIS_RIGHTX, {1.0f, 0.0f});
    pad->button(SDL_CONTROLLER_BUTTON_A, true);
    host->runFrames(2);
    EXPECT_TRUE(engine::automation::KeyInput::getKey("Return"));
    // Nothing is centred or released first: the host itself has to let go of the joystick, the aim
    // pad and the Return key.
    pad->unplug();
    host->runFrames(2);
    EXPECT_FALSE(stick->isTouched());
    EXPECT_FALSE(find<engine::ui::TouchPad>("Aim Pad")->isTouched());
    EXPECT_FALSE(engine::automation::KeyInput::getKey("Return"));

    // Plugged in again, it plays on.
    pad = std::make_unique<VirtualPad>();
    ASSERT_TRUE(pad->plugged());
    // These frames let the host take up the new pad before its stick moves. The scene was not
    // reloaded, so the joystick pointer still holds.
    host->runFrames(2);
    pad->stick(SDL_CONTROLLER_AXIS_LEFTX, {-1.0f, 0.0f});
    host->runFrames(2);
    EXPECT_NEAR(stick->axis().x, -1.0f, 1e-3f);
}

}  // namespace
}  // namespace hosts::desktop
