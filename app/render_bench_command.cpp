#include <chrono>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/commands.h"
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

int runRenderBench(const CommonOptions& options, const std::string& scene, int frames, glm::ivec2 size) {
    const engine::io::Paths paths = options.paths();
    if (!paths.ensureDataDir()) {
        return 1;
    }
    hosts::desktop::SessionOptions session(paths);
    session.seed = options.seed.value_or(0);
    session.window.size = size;
    // Frames follow one another as fast as they are drawn: no waiting for the display.
    session.window.vsync = false;
    session.sound = false;
    session.settings = false;
    session.services = false;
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
    // A few frames first, so shaders, meshes and texts are made before the clock runs.
    desktop->host().runFrames(10);
    auto start = std::chrono::steady_clock::now();
    desktop->host().runFrames(frames);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double fps = seconds > 0.0 ? frames / seconds : 0.0;
    fmt::print("{}: {} frames at {}x{} in {:.2f} s: {:.1f} frames per second ({:.2f} ms a frame)\n", scene,
               frames, size.x, size.y, seconds, fps, seconds * 1000.0 / frames);
    fmt::print("Drawing with {}\nLast frame: {}\n", desktop->description(),
               desktop->host().lastReport().summary());
    return 0;
}

}  // namespace

void addRenderBenchCommand(CLI::App& app, const CommonOptions& options) {
    struct Arguments {
        std::string scene;
        int frames = 600;
        std::string size = "1280x720";
    };
    auto args = std::make_shared<Arguments>();
    CLI::App* bench = app.add_subcommand(
        "render-bench", "Run a scene in the window as fast as it draws and print the frame rate");
    bench->add_option("--scene", args->scene, "The scene to run")->required()->type_name("NAME");
    bench->add_option("--frames", args->frames, "Frames to measure")
        ->check(CLI::PositiveNumber)
        ->capture_default_str()
        ->type_name("N");
    bench->add_option("--size", args->size, "Window size in pixels")
        ->check(sizeValidator())
        ->capture_default_str();
    bench->callback([&options, args] {
        if (int code = runRenderBench(options, args->scene, args->frames,
                                      *hosts::desktop::parseWindowSize(args->size));
            code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}
