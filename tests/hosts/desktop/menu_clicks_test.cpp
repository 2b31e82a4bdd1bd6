#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "engine/automation/key_input.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/light.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/touch_pad.h"
#include "game/data/global_data_handler.h"
#include "game/data/level_model.h"
#include "game/gameplay/easy_touch_input_controller.h"
#include "game/gameplay/fps_controller.h"
#include "game/gameplay/game_controller.h"
#include "game/menus/main_menu_ui_navigator.h"
#include "game/progression/global_game_controller.h"
#include "hosts/desktop/desktop_session.h"
#include "hosts/desktop/game_boot.h"
#include "hosts/headless/aim_commands.h"

namespace hosts::desktop {
namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr glm::ivec2 kWindow{960, 540};

/// The whole game in a hidden window, started as `stillshot play` starts it, and played only with
/// SDL events at pixel positions: mouse clicks on the widgets where they are drawn, mouse drags on
/// the aim pad and the zoom slider, and keys. Where no window can open the tests are skipped.
class MenuClicks : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        std::string pattern =
            (std::filesystem::temp_directory_path() / "stillshot-menu-clicks-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dataDir = pattern;
        const engine::io::Paths paths(STILLSHOT_ASSETS, m_dataDir);
        SessionOptions options(paths);
        options.seed = 1;
        options.window.size = kWindow;
        options.window.hidden = true;
        options.window.vsync = false;
        options.sound = false;
        options.settings = false;
        std::string error;
        m_session = DesktopSession::open(options, error);
        if (m_session == nullptr) {
            GTEST_SKIP() << "no game window can open here: " << error;
        }
        m_session->host().setFixedStep(kStep);
        auto boot = std::make_unique<GameBoot>(paths);
        GameBoot& started = *boot;
        engine().addSystem(std::move(boot));
        ASSERT_TRUE(started.start(engine()));
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    void TearDown() override {
        m_session.reset();
        engine::scene::RenderSettings::reset();
        engine::automation::KeyInput::reset();
        std::error_code ignored;
        std::filesystem::remove_all(m_dataDir, ignored);
    }

    engine::Engine& engine() { return m_session->engine(); }

    /// Frames of the window: its input is read, the game runs and the frame is drawn.
    void frames(int count) { m_session->host().runFrames(count); }
    /// Game time that passes while the player only watches: the game runs without drawing, which the
    /// clicks do not need and which is most of the time of a run.
    void seconds(float game) {
        for (int i = 0; i < static_cast<int>(std::ceil(game / kStep)); ++i) {
            engine().frame(kStep);
        }
    }
    /// Watching frames until the condition holds; false after the game seconds.
    bool until(const std::function<bool()>& condition, float game) {
        for (int i = 0; i < static_cast<int>(game / kStep); ++i) {
            if (condition()) {
                return true;
            }
            engine().frame(kStep);
        }
        return condition();
    }
    std::string scene() { return engine().activeScene().name(); }
    std::string window() {
        auto* navigator = game::MainMenuUINavigator::Instance();
        return navigator != nullptr ? navigator->currentWindowName() : std::string();
    }
    std::string popup() {
        auto* navigator = game::MainMenuUINavigator::Instance();
        return navigator != nullptr ? navigator->topPopupName() : std::string();
    }

    engine::GameObject* object(const std::string& path) { return engine().find(path); }
    /// Where the widget is drawn, in screen pixels (lower-left origin).
    glm::vec2 centreOf(const std::string& path) {
        engine::GameObject* found = object(path);
        EXPECT_NE(found, nullptr) << path << " is not on screen";
        return found != nullptr ? engine::ui::RectTransform::require(*found).screenPoint({0.5f, 0.5f})
                                : glm::vec2(-1.0f);
    }

    void mouse(Uint32 type, glm::vec2 screen, Uint8 button = SDL_BUTTON_LEFT) {
        // The window is as large as what it draws, so its points are the screen's turned upside down.
        const glm::vec2 at(screen.x, static_cast<float>(engine::Screen::height()) - screen.y);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(std::lround(at.x));
            e.motion.y = static_cast<Sint32>(std::lround(at.y));
        } else {
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = static_cast<Sint32>(std::lround(at.x));
            e.button.y = static_cast<Sint32>(std::lround(at.y));
        }
        SDL_PushEvent(&e);
    }
    /// A left click where the widget is drawn, as a player's mouse makes it: move there, press,
    /// release a frame later. The widget must be what a click there reaches.
    void click(const std::string& path) {
        const glm::vec2 at = centreOf(path);
        engine::GameObject* top = engine::ui::EventSystem::current().raycast(at);
        bool reached = false;
        for (engine::GameObject* o = top; o != nullptr; o = o->parent()) {
            reached = reached || o == object(path);
        }
        EXPECT_TRUE(reached) << "a click on " << path << " lands on "
                             << (top != nullptr ? top->name() : std::string("nothing"));
        mouse(SDL_MOUSEMOTION, at);
        mouse(SDL_MOUSEBUTTONDOWN, at);
        frames(1);
        mouse(SDL_MOUSEBUTTONUP, at);
        frames(2);
    }
    void key(SDL_Keycode code) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = code;
            SDL_PushEvent(&e);
            frames(1);
        }
    }

    /// Holds the mouse down on the aim pad and drags until the view's centre is on the target, as a
    /// player does: each step moves by part of what is left, at a rate measured on the way. With a
    /// button to press, the mouse goes from the pad straight onto it, in the same frame, so a walking
    /// target has no time to leave the cross.
    void aimWithTheMouse(engine::GameObject& target, const std::string& thenClick = {}) {
        auto* controls = game::EasyTouchInputController::Instance();
        ASSERT_NE(controls, nullptr);
        ASSERT_TRUE(controls->aimPad);
        const glm::vec2 pad =
            engine::ui::RectTransform::require(controls->aimPad->gameObject()).screenPoint({0.5f, 0.5f});
        glm::vec2 at = pad;
        mouse(SDL_MOUSEMOTION, at);
        mouse(SDL_MOUSEBUTTONDOWN, at);
        frames(1);
        // Degrees of turn per pixel, measured: a known drag, then the turn it gave once settled.
        glm::vec2 degreesPerPixel(0.0f);
        for (int axis = 0; axis < 2; ++axis) {
            const hosts::AimError before = hosts::viewError(hosts::aimPoint(target));
            glm::vec2 move(0.0f);
            move[axis] = 20.0f;
            at += move;
            mouse(SDL_MOUSEMOTION, at);
            frames(1);
            seconds(39 * kStep);
            const hosts::AimError after = hosts::viewError(hosts::aimPoint(target));
            const float turned = axis == 0 ? before.yaw - after.yaw : before.pitch - after.pitch;
            degreesPerPixel[axis] = turned / 20.0f;
            ASSERT_GT(std::abs(degreesPerPixel[axis]), 1e-5f)
                << "a drag on the aim pad does not turn the view";
        }
        auto* camera = controls->FPSmotor ? controls->FPSmotor->FPSCamera.get() : nullptr;
        ASSERT_NE(camera, nullptr);
        int settled = 0;
        glm::vec2 kept(0.0f);
        for (int i = 0; i < 1200 && settled < 3; ++i) {
            const hosts::AimError error = hosts::viewError(hosts::aimPoint(target));
            const float tolerance = hosts::aimTolerance(
                camera->fieldOfView, hosts::angularRadius(target, camera->transform().position()));
            if (error.angle <= tolerance) {
                ++settled;
                frames(1);
                continue;
            }
            settled = 0;
            // What is left now, and what a walking target keeps adding: a part of the one and the sum of
            // the other, so the view keeps up with it.
            const glm::vec2 left(error.yaw, error.pitch);
            kept += 0.05f * left;
            glm::vec2 step = (0.3f * left + kept) / degreesPerPixel;
            step = glm::clamp(step, glm::vec2(-25.0f), glm::vec2(25.0f));
            if (glm::length(at + step - pad) > 150.0f) {
                // The mouse goes up and comes down again on the pad, as a player lifts it.
                mouse(SDL_MOUSEBUTTONUP, at);
                frames(1);
                at = pad;
                mouse(SDL_MOUSEMOTION, at);
                mouse(SDL_MOUSEBUTTONDOWN, at);
                frames(1);
            }
            at += step;
            mouse(SDL_MOUSEMOTION, at);
            frames(1);
        }
        EXPECT_GE(settled, 3) << "the view did not come onto " << target.name();
        mouse(SDL_MOUSEBUTTONUP, at);
        if (thenClick.empty()) {
            frames(1);
            return;
        }
        const glm::vec2 button = centreOf(thenClick);
        mouse(SDL_MOUSEMOTION, button);
        mouse(SDL_MOUSEBUTTONDOWN, button);
        frames(1);
        mouse(SDL_MOUSEBUTTONUP, button);
        frames(1);
    }

    /// Drags the zoom slider's handle with the mouse to the share of its track.
    void dragSlider(const std::string& path, float share) {
        engine::GameObject* slider = object(path);
        ASSERT_NE(slider, nullptr);
        engine::ui::RectTransform& track = engine::ui::RectTransform::require(*slider);
        const glm::vec2 from = centreOf(path + "/Handle Slide Area/SliderButton");
        const glm::vec2 low = track.screenPoint({0.5f, 0.0f});
        const glm::vec2 high = track.screenPoint({0.5f, 1.0f});
        const glm::vec2 to = glm::abs(high.y - low.y) > glm::abs(high.x - low.x)
                                 ? glm::vec2(from.x, low.y + (high.y - low.y) * share)
                                 : glm::vec2(track.screenPoint({share, 0.5f}).x, from.y);
        mouse(SDL_MOUSEMOTION, from);
        mouse(SDL_MOUSEBUTTONDOWN, from);
        frames(1);
        for (int i = 1; i <= 10; ++i) {
            mouse(SDL_MOUSEMOTION, from + (to - from) * (static_cast<float>(i) / 10.0f));
            frames(1);
        }
        mouse(SDL_MOUSEBUTTONUP, to);
        frames(2);
    }

    std::unique_ptr<DesktopSession> m_session;
    std::filesystem::path m_dataDir;
};

TEST_F(MenuClicks,
       a_new_player_clicks_from_the_intro_to_a_won_first_mission_and_back_to_the_missions_screen) {
    // The consent dialog of a first start.
    ASSERT_TRUE(until([this] { return object("GameFactory/GDPRCanvas/Panel/Yes") != nullptr; }, 20.0f))
        << "no consent dialog";
    click("GameFactory/GDPRCanvas/Panel/Yes");
    ASSERT_TRUE(until([this] { return scene() == "MainMenu"; }, 30.0f)) << scene();
    seconds(0.7f);
    frames(1);

    // The first day's reward: claim, then collect; the top bar shows the money at once.
    ASSERT_EQ(popup(), "Daily Reward");
    click("Popup Canvas/Daily Reward/Claim Panel/Window/Claim");
    EXPECT_EQ(game::GlobalGameController::Instance()->getMoney(), 1250);
    click("Popup Canvas/Daily Reward/Reward Claimed/Window/Collect");
    EXPECT_EQ(popup(), "");
    frames(2);
    EXPECT_EQ(object("Menu Canvas/Top Bar/Money/Amount")->getComponent<engine::ui::Text>()->text(), "1,250");

    // Play sends a new player into the first mission, the tutorial.
    click("Menu Canvas/Main Menu/Buttons/Play");
    ASSERT_TRUE(until([this] { return scene() == "0-MainMissions-0"; }, 30.0f)) << scene();
    frames(2);
    click("UI InGame/StartMenu/Start");
    seconds(4.0f);
    engine::GameObject* criminal = object("GlobalNPCHolder/Red Jacket/criminals");
    ASSERT_NE(criminal, nullptr);
    aimWithTheMouse(*hosts::findPart(*criminal, "TutorialCollider"));
    click("PlayerRig/ScopeCanvas/ButtonZoom");
    ASSERT_TRUE(until([] { return game::GameController::Instance() != nullptr; }, 1.0f));
    seconds(1.0f);
    dragSlider("PlayerRig/ScopeCanvas/ZoomSlider", 0.6f);
    // A mouse moves by whole pixels: at this zoom a pixel turns the view by about a head's width, so
    // the shot goes to the chest, which the first mission's target does not survive either.
    aimWithTheMouse(*hosts::findPart(*criminal, "criminal_citizen:Chest"),
                    "PlayerRig/ScopeCanvas/ButtonShoot");
    ASSERT_TRUE(until([this] { return object("UI InGame/MissionSuccessPop") != nullptr; }, 20.0f))
        << "the mission was not won";
    click("UI InGame/MissionSuccessPop/Window/Next");
    ASSERT_TRUE(until([this] { return scene() == "MainMenu"; }, 10.0f)) << scene();
    frames(5);

    // Back on the missions screen, with the first mission cleared and the second one current.
    EXPECT_EQ(window(), "Missions Menu");
    EXPECT_TRUE(game::GlobalDataHandler::Instance()->IsLevelStatusEqualTo("0-MainMissions-0",
                                                                          game::LevelLockState::Cleared));
    EXPECT_EQ(game::GlobalGameController::Instance()->selectedLevelKey(), "0-MainMissions-1");
    // The menu tutorial's first step waits for its button; the player reads it and clicks on.
    seconds(1.0f);
    click("Tutorial Canvas/Overlay/Continue");
    seconds(1.0f);
    click("Menu Canvas/Missions Menu/Chains/Region 1/View/Viewport/Content/Mission 2");
    EXPECT_EQ(object("Menu Canvas/Missions Menu/Info Panel/Name")->getComponent<engine::ui::Text>()->text(),
              "Corner Store");
}

TEST_F(MenuClicks, keys_move_between_the_buttons_press_them_and_go_back) {
    ASSERT_TRUE(until([this] { return object("GameFactory/GDPRCanvas/Panel/Yes") != nullptr; }, 20.0f));
    click("GameFactory/GDPRCanvas/Panel/Yes");
    ASSERT_TRUE(until([this] { return scene() == "MainMenu"; }, 30.0f));
    seconds(0.7f);
    frames(1);
    // Esc leaves the daily reward for later.
    key(SDLK_ESCAPE);
    EXPECT_EQ(popup(), "");

    // Tab walks the title menu's buttons in reading order, Enter presses the selected one.
    auto selected = [] {
        engine::GameObject* s = engine::ui::EventSystem::current().currentSelectedGameObject();
        return s != nullptr ? s->name() : std::string();
    };
    key(SDLK_TAB);
    EXPECT_EQ(selected(), "Play");
    key(SDLK_TAB);
    EXPECT_EQ(selected(), "Options");
    key(SDLK_RETURN);
    EXPECT_EQ(popup(), "Options");
    key(SDLK_ESCAPE);
    EXPECT_EQ(popup(), "");

    // On the title menu Esc asks to leave; yes closes the window.
    key(SDLK_ESCAPE);
    ASSERT_EQ(popup(), "Confirm");
    click("Popup Canvas/Confirm/Window/Yes");
    EXPECT_TRUE(engine().quitRequested());
    EXPECT_FALSE(m_session->host().runFrame()) << "the window stays open after the player chose to leave";
}

}  // namespace
}  // namespace hosts::desktop
