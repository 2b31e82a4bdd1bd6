#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/commands.h"
#include "engine/core/log.h"
#include "hosts/desktop/desktop_session.h"

namespace {

CLI::Validator sizeValidator() {
    return CLI::Validator(
        [](std::string& text) {
            return hosts::desktop::parseWindowSize(text) ? std::string()
                                                         : "must be WIDTHxHEIGHT, as 1280x720";
        },
        "WxH");
}

int runScreenshot(const CommonOptions& options, const std::string& scene, int frames, glm::ivec2 size,
                  const std::string& out) {
    const engine::io::Paths paths = options.paths();
    if (!paths.ensureDataDir()) {
        return 1;
    }
    hosts::desktop::SessionOptions session(paths);
    // A picture repeats exactly: a fixed seed and a fixed step unless the command line sets them.
    session.seed = options.seed.value_or(0);
    session.window.size = size;
    session.window.hidden = true;
    session.window.vsync = false;
    session.sound = false;
    session.settings = false;
    session.services = false;
    session.readablePixels = true;
    std::string problem;
    std::unique_ptr<hosts::desktop::DesktopSession> desktop =
        hosts::desktop::DesktopSession::open(session, problem);
    if (desktop == nullptr) {
        fmt::print(stderr, "{}\n", problem);
        return 1;
    }
    if (!desktop->loadScene(scene, problem)) {
        fmt::print(stderr, "{}\n", problem);
        return 1;
    }
    desktop->host().setFixedStep(static_cast<float>(options.fixedDt.value_or(1.0 / 60.0)));
    desktop->host().runFrames(frames);
    hosts::desktop::PixelImage picture = desktop->host().screenshot();
    if (!picture.writePng(out)) {
        fmt::print(stderr, "Cannot write {}\n", out);
        return 1;
    }
    fmt::print("Wrote {} ({}x{}) after {} frames of {}: {}\n", out, picture.width(), picture.height(), frames,
               scene, desktop->host().lastReport().summary());
    return 0;
}

}  // namespace

void addScreenshotCommand(CLI::App& app, const CommonOptions& options) {
    struct Arguments {
        std::string scene;
        int frames = 30;
        std::string size = "1280x720";
        std::string out;
    };
    auto args = std::make_shared<Arguments>();
    CLI::App* shot =
        app.add_subcommand("screenshot", "Render a scene after some frames and write it as a PNG file");
    shot->add_option("--scene", args->scene, "The scene to render")->required()->type_name("NAME");
    shot->add_option("--frames", args->frames, "Frames to run before the picture is taken")
        ->check(CLI::PositiveNumber)
        ->capture_default_str()
        ->type_name("N");
    shot->add_option("--size", args->size, "Picture size in pixels")
        ->check(sizeValidator())
        ->capture_default_str();
    shot->add_option("out", args->out, "The PNG file to write")->required()->type_name("OUT.png");
    shot->callback([&options, args] {
        if (int code = runScreenshot(options, args->scene, args->frames,
                                     *hosts::desktop::parseWindowSize(args->size), args->out);
            code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}
