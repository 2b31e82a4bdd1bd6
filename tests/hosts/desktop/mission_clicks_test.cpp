#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/automation/key_input.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/light.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/gameplay/dev_switch.h"
#include "game/gameplay/game_controller.h"
#include "hosts/desktop/desktop_session.h"
#include "hosts/desktop/session_script.h"

namespace hosts::desktop {
namespace {

/// A mission in a hidden game window, played with the mouse as a player plays it: every click is an
/// SDL mouse event at a pixel of the window, read by the desktop host through the same mapping as a
/// player's mouse. Only the way to the mission's start screen is scripted.
class MissionClicks : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr const char* kMission = "0-MainMissions-1";

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        // A fresh save each time, in one folder for the whole program: the outside services keep
        // the data folder they were first given.
        if (s_dataDir.empty()) {
            std::string pattern =
                (std::filesystem::temp_directory_path() / "stillshot-clicks-XXXXXX").string();
            ASSERT_NE(mkdtemp(pattern.data()), nullptr);
            s_dataDir = pattern;
        }
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(s_dataDir, ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
        m_dataDir = s_dataDir;
        SessionOptions options(engine::io::Paths(STILLSHOT_ASSETS, m_dataDir));
        options.seed = 0;
        options.window.size = {640, 360};
        options.window.hidden = true;
        options.window.vsync = false;
        options.sound = false;
        options.settings = false;
        options.services = false;
        std::string error;
        m_session = DesktopSession::open(options, error);
        if (m_session == nullptr) {
            GTEST_SKIP() << "no game window can open here, so no mouse events arrive: " << error;
        }
        m_session->host().setFixedStep(kStep);
        // The development key F loses the mission at once.
        game::DevSwitch::setEnabled(true);
        play(
            fmt::format("consent yes\n"
                        "boot\n"
                        "select {0}\n"
                        "call GlobalGameController.LoadCurrentlySelectedLevel()\n"
                        "until scene == \"{0}\"\n",
                        kMission));
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        frames(2);
    }
    void play(const std::string& script) {
        std::string failures;
        const int code = runSessionScript(m_session->engine(), engine::io::Paths(STILLSHOT_ASSETS, m_dataDir),
                                          kStep, script, [&failures](const nlohmann::json& line) {
                                              if (line.value("event", "") == "failure") {
                                                  failures += line.dump() + "\n";
                                              }
                                          });
        ASSERT_EQ(code, 0) << failures;
    }
    void TearDown() override {
        game::DevSwitch::setEnabled(false);
        m_session.reset();
        engine::scene::RenderSettings::reset();
        engine::automation::KeyInput::reset();
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        if (!s_dataDir.empty()) {
            std::filesystem::remove_all(s_dataDir, ignored);
        }
        s_dataDir.clear();
    }

    engine::Engine& engine() { return m_session->engine(); }
    void frames(int count) { m_session->host().runFrames(count); }

    engine::GameObject* find(std::string_view path) {
        path.remove_prefix(path.starts_with('/') ? 1 : 0);
        return engine().find(path);
    }
    bool shown(std::string_view path) {
        engine::GameObject* object = find(path);
        return object != nullptr && object->activeInHierarchy();
    }
    /// Runs frames until `done` holds, for at most `seconds` of game time at the fixed step.
    template <class Done>
    bool runUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            if (done()) {
                return true;
            }
            frames(1);
        }
        return done();
    }

    /// The player moves the mouse onto the middle of the widget and clicks the left button: the
    /// button goes down in one frame and comes up in the next.
    void click(std::string_view path) {
        engine::GameObject* widget = find(path);
        ASSERT_NE(widget, nullptr) << path;
        ASSERT_TRUE(widget->activeInHierarchy()) << path << " is not on screen";
        const glm::vec2 screen = engine::ui::RectTransform::require(*widget).screenPoint({0.5f, 0.5f});
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        ASSERT_NE(window, nullptr);
        int height = 0;
        SDL_GetWindowSize(window, nullptr, &height);
        const Sint32 x = static_cast<Sint32>(screen.x);
        const Sint32 y = static_cast<Sint32>(static_cast<float>(height) - screen.y);
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window);
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
        frames(1);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window);
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            SDL_PushEvent(&e);
            frames(1);
        }
    }
    void tapKey(SDL_Keycode code) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = code;
            SDL_PushEvent(&e);
            frames(1);
        }
    }

    /// START on the start screen, then the mission runs.
    void start() {
        ASSERT_TRUE(shown("/UI InGame/StartMenu/Start"));
        click("/UI InGame/StartMenu/Start");
        const game::GameController* mission = game::GameController::Instance();
        ASSERT_NE(mission, nullptr);
        EXPECT_FALSE(mission->isPaused) << "START took no click";
        EXPECT_FALSE(shown("/UI InGame/StartMenu"));
    }
    void lose() {
        frames(30);
        tapKey(SDLK_f);
        ASSERT_TRUE(runUntil([this] { return shown("/UI InGame/MissionFailPop/Window/Next"); }, 10.0f))
            << "no fail screen";
        frames(30);
    }

    static inline std::filesystem::path s_dataDir;
    std::unique_ptr<DesktopSession> m_session;
    std::filesystem::path m_dataDir;
};

TEST_F(MissionClicks, restart_from_the_fail_screen_asks_above_it_and_starts_the_mission_again) {
    start();
    lose();
    const game::GameController* lost = game::GameController::Instance();
    click("/UI InGame/MissionFailPop/Window/Restart");
    ASSERT_TRUE(shown("/UI InGame/ConfirmWindow/Window/Yes")) << "RESTART did not ask";
    click("/UI InGame/ConfirmWindow/Window/Yes");
    ASSERT_TRUE(runUntil(
        [&] {
            const game::GameController* now = game::GameController::Instance();
            return now != nullptr && now != lost && shown("/UI InGame/StartMenu/Start");
        },
        5.0f))
        << "YES did not restart the mission";
    EXPECT_EQ(engine().activeScene().name(), kMission);
    EXPECT_FALSE(shown("/UI InGame/MissionFailPop"));
    frames(2);
    start();
}

TEST_F(MissionClicks, one_click_on_next_leaves_the_end_screen) {
    start();
    lose();
    click("/UI InGame/MissionFailPop/Window/Next");
    // The screen answers the click in the frame after it, though the main menu is seconds away.
    auto* next = find("/UI InGame/MissionFailPop/Window/Next")->getComponent<engine::ui::Button>();
    EXPECT_FALSE(next->isInteractable()) << "the first click on NEXT was lost";
    EXPECT_TRUE(runUntil([this] { return engine().activeScene().name() == "MainMenu"; }, 4.0f))
        << "NEXT did not lead to the main menu";
}

}  // namespace
}  // namespace hosts::desktop
