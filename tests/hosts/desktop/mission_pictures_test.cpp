#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_mark.h"
#include "engine/scene/camera.h"
#include "engine/scene/light.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/ui/image.h"
#include "game/gameplay/as_action_camera.h"
#include "game/gameplay/easy_touch_input_controller.h"
#include "game/gameplay/gun_handdle.h"
#include "hosts/desktop/desktop_session.h"
#include "hosts/desktop/session_script.h"
#include "hosts/desktop/sky_palette.h"
#include "tests/support/temp_folder.h"

namespace hosts::desktop {
namespace {

using engine::Color;
using engine::ui::Rect;

float brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3.0f;
}

float difference(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

/// An area of the picture given in shares of its width and height, measured from the top-left
/// corner as a player reads the screen.
Rect area(const PixelImage& image, float left, float top, float right, float bottom) {
    const float w = static_cast<float>(image.width());
    const float h = static_cast<float>(image.height());
    return Rect{{left * w, (1.0f - bottom) * h}, {(right - left) * w, (bottom - top) * h}};
}

/// The game booted in a fresh save and a mission started with its start button, as a player starts
/// it, in a hidden 640 by 360 window drawn by OpenGL. Without a display SDL's offscreen driver draws;
/// where no window can open at all the tests are skipped, saying why.
class MissionPictures : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        std::string error;
        if (!open(error)) {
            GTEST_SKIP() << "no game window can open here, so nothing is drawn: " << error;
        }
    }
    void TearDown() override { close(); }
    static void TearDownTestSuite() { s_data.reset(); }

    /// Starts the mission in the open session (a later mission gets a session of its own), lets two
    /// game seconds pass, plays `then` (more script lines), draws one frame and returns it.
    PixelImage play(const std::string& mission, const std::string& then = "") {
        if (m_played) {
            close();
            std::string error;
            EXPECT_TRUE(open(error)) << error;
        }
        m_played = true;
        const std::string script = fmt::format(
            "consent yes\n"
            "boot\n"
            "select {0}\n"
            "call GlobalGameController.LoadCurrentlySelectedLevel()\n"
            "until scene == \"{0}\"\n"
            "frames 2\n"
            "tap \"/UI InGame/StartMenu/Start\"\n"
            "until GameController.isPaused == false timeout 5\n"
            "wait 2\n"
            "{1}",
            mission, then);
        std::string failures;
        const int code = runSessionScript(m_session->engine(), engine::io::Paths(STILLSHOT_ASSETS, m_dataDir),
                                          kStep, script, [&failures](const nlohmann::json& line) {
                                              if (line.value("event", "") == "failure") {
                                                  failures += line.dump() + "\n";
                                              }
                                          });
        EXPECT_EQ(code, 0) << failures;
        return frame();
    }

    PixelImage frame() {
        m_session->host().runFrame();
        return m_session->host().screenshot();
    }
    const DrawReport& report() const { return m_session->host().lastReport(); }
    engine::Engine& engine() { return m_session->engine(); }
    FrameBuilder& frames() { return m_session->host().frames(); }

    /// Active mesh renderers of the mission's buildings and props: the drawn objects people walk around.
    int buildings() {
        int count = 0;
        engine().forEachObject(false, [&count](engine::GameObject& object) -> bool {
            auto* renderer = object.getComponent<engine::scene::MeshRenderer>();
            auto* mark = object.getComponent<engine::nav::NavMark>();
            const bool obstacle = mark != nullptr && mark->area == engine::nav::NavArea::Obstacle;
            count += obstacle && renderer != nullptr && renderer->enabled() ? 1 : 0;
            return true;
        });
        return count;
    }

private:
    bool open(std::string& error) {
        // A fresh save each time. The folder itself stays for the whole program, as the outside
        // services keep the data folder they were first given.
        if (!s_data) {
            s_data = std::make_unique<test_support::TempFolder>("pictures");
        }
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(s_data->path(), ignored)) {
            std::filesystem::remove_all(entry.path(), ignored);
        }
        m_dataDir = s_data->path();
        SessionOptions options(engine::io::Paths(STILLSHOT_ASSETS, m_dataDir));
        options.seed = 0;
        options.window.size = {640, 360};
        options.window.hidden = true;
        options.window.vsync = false;
        options.sound = false;
        options.settings = false;
        options.services = false;
        options.readablePixels = true;
        m_session = DesktopSession::open(options, error);
        if (m_session == nullptr) {
            return false;
        }
        m_session->host().setFixedStep(kStep);
        return true;
    }
    void close() {
        m_session.reset();
        engine::scene::RenderSettings::reset();
    }

    static inline std::unique_ptr<test_support::TempFolder> s_data;
    std::unique_ptr<DesktopSession> m_session;
    std::filesystem::path m_dataDir;
    bool m_played = false;
};

TEST_F(MissionPictures, the_day_and_night_missions_show_their_sky_over_the_ground_buildings_and_characters) {
    struct Case {
        const char* mission;
        float skyAgainstGround;  ///< how far the sky's colour is at least from the ground's
    };
    // The tutorial mission by day, and the night mission of the first region.
    for (const Case& c : {Case{"0-MainMissions-0", 0.2f}, Case{"0-MainMissions-8", 0.03f}}) {
        SCOPED_TRACE(c.mission);
        PixelImage image = play(c.mission);
        ASSERT_EQ(image.width(), 640);
        ASSERT_EQ(image.height(), 360);

        const Color sky = image.average(area(image, 0.3f, 0.0f, 0.7f, 0.1f));
        const Color ground = image.average(area(image, 0.35f, 0.8f, 0.6f, 0.9f));
        auto named = SkyPalette::find(engine::scene::RenderSettings::skyboxName);
        ASSERT_TRUE(named.has_value()) << engine::scene::RenderSettings::skyboxName;
        EXPECT_LT(difference(sky, named->color), 0.05f);
        EXPECT_GT(difference(sky, ground), c.skyAgainstGround);

        ASSERT_GT(buildings(), 0);
        EXPECT_GE(report().primitives, buildings());
        EXPECT_GE(report().characters, 1);
        EXPECT_GT(report().characterParts, report().characters);
    }
}

TEST_F(MissionPictures, the_night_mission_is_darker_than_the_day_mission) {
    PixelImage day = play("0-MainMissions-0");
    PixelImage night = play("0-MainMissions-8");
    // The world only: the interface's buttons look the same by day and by night.
    const float dayWorld = brightness(day.average(area(day, 0.1f, 0.0f, 0.8f, 0.6f)));
    const float nightWorld = brightness(night.average(area(night, 0.1f, 0.0f, 0.8f, 0.6f)));
    EXPECT_LT(nightWorld, dayWorld * 0.4f) << "day " << dayWorld << ", night " << nightWorld;
    EXPECT_LT(brightness(night.average(area(night, 0, 0, 1, 1))),
              brightness(day.average(area(day, 0, 0, 1, 1))));
}

TEST_F(MissionPictures, night_optics_light_up_a_target_through_the_raised_scope) {
    const std::string aim =
        "aim-at \"/GlobalNPCHolder/Looter 1/criminals\" part criminal_citizen:Chest timeout 10\n";
    const std::string raise =
        "tap \"/PlayerRig/ScopeCanvas/ButtonZoom\"\n"
        "until \"/PlayerRig/Player/FPSCamera/Rifles/M24\":Gun.Zooming == true timeout 5\n"
        "slider \"/PlayerRig/ScopeCanvas/ZoomSlider\" 6\n"
        "realtime 1\n";
    // The same looter in the middle of the view, at the hip in the dark and through the scope.
    PixelImage hip = play("0-MainMissions-8", aim);
    PixelImage scoped = play("0-MainMissions-8", raise + aim);
    const Color dark = hip.average(area(hip, 0.4f, 0.3f, 0.6f, 0.7f));
    const Color optics = scoped.average(area(scoped, 0.4f, 0.3f, 0.6f, 0.7f));
    EXPECT_GT(brightness(optics), 3.0f * brightness(dark)) << "dark " << brightness(dark);
    EXPECT_GT(optics.g, 1.5f * optics.r) << "the optics show the night in green";
    EXPECT_GT(optics.g, 1.5f * optics.b);

    // The looter stands out: taken out of the picture, he leaves a figure of clearly changed pixels.
    engine::GameObject* looter = engine().find("GlobalNPCHolder/Looter 1");
    ASSERT_NE(looter, nullptr);
    looter->setActive(false);
    PixelImage empty = frame();
    int figure = 0;
    for (int y = scoped.height() / 4; y < scoped.height() * 3 / 4; ++y) {
        for (int x = scoped.width() / 4; x < scoped.width() * 3 / 4; ++x) {
            figure += difference(scoped.at(x, y), empty.at(x, y)) > 0.3f ? 1 : 0;
        }
    }
    EXPECT_GT(figure, 200) << "the looter hardly shows against the street";
}

TEST_F(MissionPictures, a_raised_and_zoomed_scope_masks_the_edges_and_shows_the_world_in_its_middle) {
    PixelImage hip = play("0-MainMissions-0");
    PixelImage scoped =
        play("0-MainMissions-0",
             "tap \"/PlayerRig/ScopeCanvas/ButtonZoom\"\n"
             "until \"/PlayerRig/Player/FPSCamera/Rifles/M24\":Gun.Zooming == true timeout 5\n"
             "slider \"/PlayerRig/ScopeCanvas/ZoomSlider\" 5\n"
             "realtime 1\n"
             "expect \"/PlayerRig/Player/FPSCamera/Rifles/M24\":Gun.IndexZoom == 5\n");

    const game::EasyTouchInputController* controls = game::EasyTouchInputController::Instance();
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(controls->zoomScopeSprite && controls->zoomScopeSprite->activeInHierarchy());
    const auto* scopeFrame = controls->zoomScopeSprite->getComponentInChildren<engine::ui::Image>();
    ASSERT_NE(scopeFrame, nullptr);
    const Color mask = scopeFrame->color();

    const int w = scoped.width();
    const int h = scoped.height();
    struct Point {
        const char* where;
        int x;
        int y;
    };
    // Two pixels in from the corners and from the middles of the edges.
    const Point edges[] = {{"lower left", 2, 2},          {"upper left", 2, h - 3},
                           {"upper right", w - 3, h - 3}, {"lower right", w - 3, 2},
                           {"left", 2, h / 2 + 20},       {"right", w - 3, h / 2 + 20},
                           {"top", w / 2 + 20, h - 3},    {"bottom", w / 2 + 20, 2}};
    for (const Point& p : edges) {
        EXPECT_LT(difference(scoped.at(p.x, p.y), mask), 0.05f) << p.where;
    }
    // Before the scope was raised the world reached the top of the screen.
    EXPECT_GT(difference(hip.at(w / 2 + 20, h - 3), mask), 0.3f);

    // Inside the field of view, clear of the reticle's lines and marks: the sky and the world below.
    const Color middle = scoped.average(area(scoped, 0.55f, 0.3f, 0.6f, 0.4f));
    EXPECT_GT(difference(middle, mask), 0.3f);
    EXPECT_GE(report().primitives, 1);
}

TEST_F(MissionPictures, the_rifle_at_the_hip_is_drawn_slim_and_leaves_the_street_to_the_player) {
    PixelImage hip = play("0-MainMissions-1");
    engine::GameObject* rifles = engine().find("PlayerRig/Player/FPSCamera/Rifles");
    ASSERT_NE(rifles, nullptr);
    for (auto* part : rifles->getComponentsInChildren<engine::scene::MeshRenderer>()) {
        part->setEnabled(false);
    }
    PixelImage street = frame();
    // The pixels the rifle takes in the lower right quarter of the screen, where it is held.
    const int w = hip.width();
    const int h = hip.height();
    int rifle = 0;
    for (int y = 0; y < h / 2; ++y) {
        for (int x = w / 2; x < w; ++x) {
            rifle += difference(hip.at(x, y), street.at(x, y)) > 0.15f ? 1 : 0;
        }
    }
    const float share = static_cast<float>(rifle) / static_cast<float>((w / 2) * (h / 2));
    EXPECT_GT(share, 0.04f) << "the rifle is drawn";
    EXPECT_LT(share, 0.17f) << "the rifle hides the street";
}

TEST_F(MissionPictures, the_bullet_camera_shows_the_decisive_shot_without_the_scope_mask_or_the_rifle) {
    // The robber is the mission's only criminal, so the shot that drops him is the decisive one.
    PixelImage image =
        play("0-MainMissions-1",
             "aim-at \"/GlobalNPCHolder/Robber/criminals\" timeout 5\n"
             "tap \"/PlayerRig/ScopeCanvas/ButtonZoom\"\n"
             "until \"/PlayerRig/Player/FPSCamera/Rifles/M24\":Gun.Zooming == true timeout 5\n"
             "slider \"/PlayerRig/ScopeCanvas/ZoomSlider\" 6\n"
             "realtime 1\n"
             "aim-at \"/GlobalNPCHolder/Robber/criminals\" part criminal_citizen:Head timeout 5\n"
             "tap \"/PlayerRig/ScopeCanvas/ButtonShoot\"\n"
             "realtime 0.5\n");
    const game::AS_ActionCamera* bulletCamera = game::AS_ActionCamera::instance.get();
    ASSERT_NE(bulletCamera, nullptr);
    ASSERT_TRUE(bulletCamera->MainCamera && bulletCamera->MainCamera->enabled());
    EXPECT_EQ(report().cameras, 1);

    // The scope's canvas faded out with its frame: the sky reaches the upper corners and the top.
    auto named = SkyPalette::find(engine::scene::RenderSettings::skyboxName);
    ASSERT_TRUE(named.has_value());
    const int w = image.width();
    const int h = image.height();
    for (glm::ivec2 p : {glm::ivec2(2, h - 3), glm::ivec2(w / 2, h - 3), glm::ivec2(w - 3, h - 3)}) {
        EXPECT_LT(difference(image.at(p.x, p.y), named->color), 0.05f) << p.x << "," << p.y;
    }

    // The rifle stays with the switched-off view camera, right in front of the bullet camera's lens.
    std::vector<glm::vec3> rifle;
    for (const game::GunHanddle* holder : engine().findObjectsOfType<game::GunHanddle>()) {
        ASSERT_TRUE(holder->FPScamera);
        for (const auto* part :
             holder->FPScamera->gameObject().getComponentsInChildren<engine::scene::MeshRenderer>()) {
            rifle.push_back(part->transform().position());
        }
    }
    ASSERT_FALSE(rifle.empty());
    DrawList list = frames().build(engine(), {w, h});
    ASSERT_EQ(list.passes.size(), 1u);
    for (const MeshInstance& mesh : list.passes[0].meshes) {
        for (const glm::vec3& part : rifle) {
            EXPECT_GT(glm::distance(glm::vec3(mesh.model[3]), part), 1e-4f);
        }
    }
}

}  // namespace
}  // namespace hosts::desktop
