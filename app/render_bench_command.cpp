#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/commands.h"
#include "app/temporary_data_dir.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "hosts/desktop/desktop_session.h"
#include "hosts/desktop/session_script.h"

namespace {

CLI::Validator sizeValidator() {
    return CLI::Validator(
        [](std::string& text) {
            return hosts::desktop::parseWindowSize(text) ? std::string()
                                                         : "must be WIDTHxHEIGHT, as 1280x720";
        },
        "WxH");
}

struct BenchArguments {
    std::string scene;
    std::string script;
    int frames = 600;
    std::string size = "1280x720";
};

int runRenderBench(const CommonOptions& options, const BenchArguments& args, glm::ivec2 size) {
    // A script plays the game itself, so it gets a fresh save of its own unless the command line
    // names a data folder.
    std::unique_ptr<TemporaryDataDir> temporary;
    std::filesystem::path dataDir = options.dataDir;
    if (dataDir.empty() && !args.script.empty()) {
        temporary = std::make_unique<TemporaryDataDir>("stillshot-render-bench");
        if (temporary->path().empty()) {
            engine::Log::error("Cannot create a temporary data folder");
            return 1;
        }
        dataDir = temporary->path();
    }
    const engine::io::Paths paths(options.paths().assetDir(), dataDir);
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
    if (!args.scene.empty() && !desktop->loadScene(args.scene, problem)) {
        fmt::print(stderr, "{}\n", problem);
        return 1;
    }
    if (!args.script.empty()) {
        const float frameSeconds = static_cast<float>(options.fixedDt.value_or(1.0 / 60.0));
        if (int code =
                hosts::desktop::runSessionScriptFile(desktop->engine(), paths, frameSeconds, args.script);
            code != 0) {
            return code;
        }
    }
    const int frames = args.frames;
    // A few frames first, so shaders, meshes and texts are made before the clock runs.
    desktop->host().runFrames(10);
    auto start = std::chrono::steady_clock::now();
    desktop->host().runFrames(frames);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double fps = seconds > 0.0 ? frames / seconds : 0.0;
    fmt::print("{}: {} frames at {}x{} in {:.2f} s: {:.1f} frames per second ({:.2f} ms a frame)\n",
               desktop->engine().activeScene().name(), frames, size.x, size.y, seconds, fps,
               seconds * 1000.0 / frames);
    fmt::print("Drawing with {}\nLast frame: {}\n", desktop->description(),
               desktop->host().lastReport().summary());
    return 0;
}

}  // namespace

void addRenderBenchCommand(CLI::App& app, const CommonOptions& options) {
    auto args = std::make_shared<BenchArguments>();
    CLI::App* bench = app.add_subcommand(
        "render-bench", "Run a scene in the window as fast as it draws and print the frame rate");
    bench->add_option("--scene", args->scene, "The scene to run (loaded before the script runs)")
        ->type_name("NAME");
    bench
        ->add_option(
            "--script", args->script,
            "A script of `stillshot run` (docs/scripting.md) played before the clock starts, without "
            "drawing: boot the game and start a mission, so its characters move while it is measured")
        ->type_name("FILE");
    bench->add_option("--frames", args->frames, "Frames to measure")
        ->check(CLI::PositiveNumber)
        ->capture_default_str()
        ->type_name("N");
    bench->add_option("--size", args->size, "Window size in pixels")
        ->check(sizeValidator())
        ->capture_default_str();
    bench->footer(
        "Give --scene, --script or both. With --script and without --data-dir the game is saved in a fresh "
        "temporary folder.");
    bench->callback([&options, args] {
        if (args->scene.empty() && args->script.empty()) {
            throw CLI::ValidationError("render-bench", "give --scene NAME, --script FILE or both");
        }
        if (int code = runRenderBench(options, *args, *hosts::desktop::parseWindowSize(args->size));
            code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}
