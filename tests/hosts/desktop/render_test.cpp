/*
 * Draws a small sample scene through the real desktop host and checks the result by reading pixels
 * and draw counts back. SetUp opens a hidden window, hands it with an OpenGL renderer to a host
 * around a fresh engine, and runs two frames. A test then changes the scene or the static render
 * settings, calls frame() and compares colours in fixed screen areas, often against a frame taken
 * before the change. Pixel rows count upward from the bottom of the screen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/scene/camera.h"
#include "engine/scene/highlighter.h"
#include "engine/scene/light.h"
#include "engine/scene/mesh_renderer.h"
#include "engine/setup/engine_setup.h"
#include "game/gameplay/wall_vision_outline_effect.h"
#include "hosts/desktop/desktop_host.h"
#include "hosts/desktop/game_drawing.h"
#include "hosts/desktop/gl_renderer.h"
#include "hosts/desktop/sdl_platform.h"
#include "hosts/desktop/sky_palette.h"

namespace hosts::desktop {
namespace {

using engine::Color;
using engine::ui::Rect;

// A plain mean of the channels, with no weighting for the eye: full magenta (1, 0, 1) gives 0.67.
float brightness(const Color& c) {
    return (c.r + c.g + c.b) / 3.0f;
}

// Sums the three channel gaps, so it runs from 0 to 3 for colours within 0 to 1, and alpha is
// ignored. A limit of 0.05 is shared by all channels: being 0.02 off in green and 0.02 off in blue
// gives 0.04 and passes.
float difference(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

/// The sample scene in a hidden 320 by 180 window, drawn by OpenGL. Without a display the tests use
/// SDL's offscreen driver; where no OpenGL context can be had at all they are skipped, saying why.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            // The final 0 keeps a driver that is already set in the environment.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        }
        WindowOptions window;
        window.size = {320, 180};
        window.hidden = true;
        window.vsync = false;
        std::string error;
        std::unique_ptr<SdlPlatform> platform = SdlPlatform::open(window, error);
        if (platform == nullptr) {
            GTEST_SKIP() << "no window can open here, so nothing is drawn: " << error;
        }
        // The window has to be open before this: the renderer is given no window, and OpenGL calls
        // need a current context.
        auto renderer = std::make_unique<GlRenderer>();
        if (!renderer->ready()) {
            GTEST_SKIP() << "OpenGL cannot draw here: " << renderer->error();
        }
        // Kept because ownership moves to the host below. The pointer is good only while that host
        // lives.
        gl = renderer.get();
        engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
        engine = std::make_unique<engine::Engine>();
        engine::content::installContent(*engine, STILLSHOT_TEST_DATA "/fixtures");
        ASSERT_TRUE(engine->loadScene("DesktopSample"));
        host = std::make_unique<DesktopHost>(*engine, std::move(platform), std::move(renderer));
        host->setFixedStep(1.0f / 60.0f);
        host->runFrames(2);
    }
    // Runs even when SetUp skipped, when both pointers may still be null. The host goes first
    // because it was built on a reference to the engine. The render settings are static, so a
    // night sky set by one test would otherwise carry over into the next.
    void TearDown() override {
        host.reset();
        engine.reset();
        engine::scene::RenderSettings::reset();
    }

    // Scene changes show only in a frame run after them, so the picture is taken after a new
    // frame. The host's lastReport() then describes that same frame.
    PixelImage frame() {
        host->runFrame();
        return host->screenshot();
    }

    /// Magenta pixels inside an area.
    static int magenta(const PixelImage& image, const Rect& area) {
        int count = 0;
        // The lower bounds are included and the upper ones are not: the 28 by 28 tower area covers
        // columns 146 to 173 and rows 88 to 115, 784 pixels.
        for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max().y); ++y) {
            for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max().x); ++x) {
                Color c = image.at(x, y);
                count += c.r > 0.8f && c.g < 0.3f && c.b > 0.8f ? 1 : 0;
            }
        }
        return count;
    }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<DesktopHost> host;
    GlRenderer* gl = nullptr;
    // Where the sample scene puts things on a 320 by 180 screen.
    const glm::ivec2 sky{250, 172};
    const glm::ivec2 ground{100, 20};
    // A corner and a size, not two corners: this one spans x 25 to 75 and y 140 to 160.
    const Rect panel{{25, 140}, {50, 20}};
    const Rect tower{{146, 88}, {28, 28}};
};

TEST_F(Drawing, the_sky_ground_primitives_and_interface_are_drawn) {
    PixelImage image = frame();
    ASSERT_EQ(image.width(), 320);
    ASSERT_EQ(image.height(), 180);
    const DrawReport& report = host->lastReport();
    EXPECT_EQ(report.cameras, 1);
    EXPECT_EQ(report.primitives, 6);
    EXPECT_EQ(report.uiImages, 6);
    EXPECT_EQ(report.uiTexts, 1);

    Color day = SkyPalette::find("skybox city")->color;
    EXPECT_LT(difference(image.at(sky.x, sky.y), day), 0.05f);
    EXPECT_GT(difference(image.at(sky.x, sky.y), image.at(ground.x, ground.y)), 0.3f);
    EXPECT_LT(difference(image.average(panel), {0.1f, 0.3f, 0.9f, 1.0f}), 0.05f);

    // A quarter of the gauge is filled, clockwise from the top: the upper-right quarter.
    EXPECT_GT(magenta(image, {{52, 102}, {16, 16}}), 200);
    // The lower-left quarter, opposite the filled one, must stay empty. Each square holds 256
    // pixels, so the 200 asked for above leaves some room at the edges.
    EXPECT_EQ(magenta(image, {{32, 82}, {16, 16}}), 0);
}

TEST_F(Drawing, the_title_is_written_in_white_over_the_sky) {
    if (!gl->drawsTexts()) {
        GTEST_SKIP() << "the DejaVu fonts or SDL2_ttf are missing, so texts are not drawn";
    }
    PixelImage image = frame();
    int white = 0;
    for (int y = 145; y < 175; ++y) {
        for (int x = 110; x < 230; ++x) {
            white += brightness(image.at(x, y)) > 0.95f ? 1 : 0;
        }
    }
    EXPECT_GT(white, 40);
}

TEST_F(Drawing, a_night_sky_is_darker_over_a_darker_world) {
    PixelImage day = frame();
    engine::scene::RenderSettings::skyboxName = "skybox city night";
    PixelImage night = frame();
    EXPECT_LT(brightness(night.at(sky.x, sky.y)), brightness(day.at(sky.x, sky.y)) - 0.4f);
    // The sky has to drop by a fixed amount, but the world by a share: ground at 0.5 by day must
    // be below 0.3 at night.
    EXPECT_LT(brightness(night.at(ground.x, ground.y)), brightness(day.at(ground.x, ground.y)) * 0.6f);
    EXPECT_LT(brightness(night.average(tower)), brightness(day.average(tower)) * 0.6f);
    // The interface is not lit by the sky.
    EXPECT_LT(difference(night.average(panel), day.average(panel)), 0.02f);
}

TEST_F(Drawing, a_see_through_outline_shows_through_the_wall_in_front) {
    // A ball hidden behind the tower, outlined in magenta.
    engine::GameObject& ball = engine->createObject("Hidden");
    ball.transform().setPosition({0, 1.5f, 12});
    ball.transform().setLocalScale(glm::vec3(1.5f));
    ball.addComponent<engine::scene::MeshRenderer>().shape = engine::scene::PrimitiveShape::Sphere;
    auto& highlighter = ball.addComponent<engine::scene::Highlighter>();
    // Stays on through all the cases, so only the camera's switch and the see-through flag decide
    // whether magenta appears.
    highlighter.constantOn({1, 0, 1, 1});
    engine::scene::Camera* camera = engine::scene::Camera::main();
    ASSERT_NE(camera, nullptr);

    struct Case {
        bool outlineSwitch;
        bool seeThrough;
        bool shows;
    };
    // The case order covers both ways of being off. If the camera starts without an outline
    // renderer, the first case leaves it without one, the second adds it, and the third finds it
    // and enables it.
    for (const Case& c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        if (auto* existing = camera->gameObject().getComponent<engine::scene::OutlineRenderer>()) {
            existing->setEnabled(c.outlineSwitch);
        } else if (c.outlineSwitch) {
            camera->gameObject().addComponent<engine::scene::OutlineRenderer>();
        }
        highlighter.seeThrough = c.seeThrough;
        int count = magenta(frame(), tower);
        if (c.shows) {
            EXPECT_GT(count, 10) << "switch " << c.outlineSwitch << " see-through " << c.seeThrough;
        } else {
            EXPECT_EQ(count, 0) << "switch " << c.outlineSwitch << " see-through " << c.seeThrough;
        }
    }
}

TEST_F(Drawing, a_wall_vision_camera_shows_its_layer_where_a_wall_hides_it) {
    installGameDrawing(host->frames());
    engine::GameObject& ball = engine->createObject("Hidden");
    ball.setLayer(8);
    ball.transform().setPosition({0, 1.5f, 12});
    ball.transform().setLocalScale(glm::vec3(1.5f));
    ball.addComponent<engine::scene::MeshRenderer>().shape = engine::scene::PrimitiveShape::Sphere;
    // The baseline: the ball is fully hidden and nothing else in the tower's area counts as
    // magenta, so pixels found later come from the effect.
    EXPECT_EQ(magenta(frame(), tower), 0);

    auto& vision = engine::scene::Camera::main()->gameObject().addComponent<game::WallVisionOutlineEffect>();
    // A bit mask, not a layer number: bit 8 selects the layer the ball was put on.
    vision.wallVisionLayer = 1u << 8;
    vision.color = {1, 0, 1, 1};
    EXPECT_GT(magenta(frame(), tower), 20);
    EXPECT_EQ(host->lastReport().silhouettes, 1);
}

/// Pixels inside an area in the warm light of a lit window.
int lampLit(const PixelImage& image, const Rect& area) {
    int count = 0;
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max().y); ++y) {
        for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max().x); ++x) {
            Color c = image.at(x, y);
            // A lamp colour such as (0.9, 0.7, 0.4) passes. White fails on green and blue, and a
            // faintly warm grey such as (0.75, 0.7, 0.55) fails because red leads blue by only
            // 0.2.
            count += c.r > 0.7f && c.g > 0.45f && c.g < 0.9f && c.b < 0.6f && c.r - c.b > 0.3f ? 1 : 0;
        }
    }
    return count;
}

/// How much the brightness varies over an area: near 0 for a plain colour.
float spread(const PixelImage& image, const Rect& area) {
    float sum = 0.0f;
    float squares = 0.0f;
    int n = 0;
    for (int y = static_cast<int>(area.min.y); y < static_cast<int>(area.max().y); ++y) {
        for (int x = static_cast<int>(area.min.x); x < static_cast<int>(area.max().x); ++x) {
            float b = brightness(image.at(x, y));
            sum += b;
            squares += b * b;
            ++n;
        }
    }
    float mean = sum / static_cast<float>(n);
    // The standard deviation, from the mean of the squares less the square of the mean. Half the
    // pixels at 0.2 and half at 0.4 give 0.1 - 0.09 = 0.01, so 0.1. On a plain colour rounding can
    // push the difference just below zero, and the clamp keeps the square root from returning NaN.
    return std::sqrt(std::max(0.0f, squares / static_cast<float>(n) - mean * mean));
}

TEST_F(Drawing, a_glass_facade_shows_its_windows_and_lights_some_of_them_at_night) {
    // A wide glass front behind the tower; the area is its part between the tower's top and the title.
    engine::GameObject& front = engine->createObject("Facade");
    front.transform().setPosition({0, 6, 24});
    front.transform().setLocalScale({24, 12, 1});
    auto& renderer = front.addComponent<engine::scene::MeshRenderer>();
    renderer.color = {0.6f, 0.6f, 0.65f, 1.0f};
    // Rows 121 to 137 lie above the tower's area, which ends at 116, and below the title's rows,
    // which start at 145. The 1904 pixels make the 80 percent limit below 1523.
    const Rect facade{{104, 121}, {112, 17}};

    PixelImage plain = frame();
    EXPECT_EQ(host->lastReport().surfaces, 0);
    renderer.material = "glass";
    PixelImage day = frame();
    EXPECT_EQ(host->lastReport().surfaces, 1);
    EXPECT_LT(spread(plain, facade), 0.02f) << "one colour without a picture";
    EXPECT_GT(spread(day, facade), 0.05f) << "frames and panes";
    EXPECT_EQ(lampLit(day, facade), 0) << "no window is lit by day";

    engine::scene::RenderSettings::skyboxName = "skybox city night";
    PixelImage night = frame();
    EXPECT_GT(lampLit(night, facade), 200) << "lit windows";
    // Only some of them: dark panes stay between the lit ones.
    EXPECT_LT(lampLit(night, facade), static_cast<int>(facade.width() * facade.height() * 0.8f));

    // A material the host does not know keeps the plain colour.
    renderer.material = "marble";
    // The night sky is still set here, so this also shows that darkness alone lights no windows.
    EXPECT_EQ(lampLit(frame(), facade), 0);
    EXPECT_EQ(host->lastReport().surfaces, 0);
}

TEST_F(Drawing, opengl_es_draws_the_same_frame) {
    // The tower in a material's pictures, so both kinds of shading are compared.
    engine::GameObject* glassTower = engine->find("Tower");
    ASSERT_NE(glassTower, nullptr);
    glassTower->getComponent<engine::scene::MeshRenderer>()->material = "glass";
    PixelImage desktop = frame();
    ASSERT_EQ(host->lastReport().surfaces, 1);
    // The first window and its renderer go before the second opens. The engine stays, so the same
    // scene is drawn again, and the desktop picture is already held in its own image.
    host.reset();
    WindowOptions window;
    window.size = {320, 180};
    window.hidden = true;
    window.preferEs = true;
    std::string error;
    std::unique_ptr<SdlPlatform> platform = SdlPlatform::open(window, error);
    ASSERT_NE(platform, nullptr) << error;
    auto renderer = std::make_unique<GlRenderer>();
    // A working context that is not ES also skips, since comparing desktop OpenGL with itself
    // would prove nothing. The message then gives the version found instead of an error.
    if (!renderer->ready() || !renderer->isEs()) {
        GTEST_SKIP() << "no OpenGL ES 3.0 context here: "
                     << (renderer->ready() ? renderer->version() : renderer->error());
    }
    host = std::make_unique<DesktopHost>(*engine, std::move(platform), std::move(renderer));
    // The step was set on the old host, so the new one needs it again.
    host->setFixedStep(1.0f / 60.0f);
    PixelImage es = frame();
    for (glm::ivec2 p : {sky, ground}) {
        EXPECT_LT(difference(es.at(p.x, p.y), desktop.at(p.x, p.y)), 0.03f) << p.x << "," << p.y;
    }
    EXPECT_LT(difference(es.average(panel), desktop.average(panel)), 0.03f);
    // Averaged over the area and given a wider limit than the plain colours above, as the glass
    // pattern may differ slightly from pixel to pixel.
    EXPECT_LT(difference(es.average(tower), desktop.average(tower)), 0.05f);
}

}  // namespace
}  // namespace hosts::desktop
