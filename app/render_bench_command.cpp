/*
 * Adds the render-bench command, which measures how fast a scene draws in a window. Parsing fills
 * one shared BenchArguments, and the callback hands it to runRenderBench once at least a scene or
 * a script is given. That function picks a data folder, opens a session on it, draws some frames
 * unmeasured, then times the rest and prints the rate. Failures come back as exit codes, which the
 * callback turns into CLI::RuntimeError.
 */
#include <chrono>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/commands.h"
#include "app/count_validator.h"
#include "app/run_folders.h"
#include "app/unattended_session.h"
#include "engine/core/engine.h"

namespace {

struct BenchArguments {
    std::string scene;
    std::string script;
    int frames = 600;
    std::string size = "1280x720";
};

// Returns 0 after printing, 1 when there is no data folder, or the code openUnattendedSession
// leaves in code when it gives no session. folders is declared before desktop, so it is destroyed
// after the session that was opened on its paths.
int runRenderBench(const CommonOptions& options, const BenchArguments& args, glm::ivec2 size) {
    // A script plays the game itself, so it gets a fresh save of its own unless the command line
    // names a data folder.
    const RunFolders folders(options, "stillshot-render-bench",
                             args.script.empty() ? RunFolders::Save::PerUser : RunFolders::Save::Fresh);
    if (!folders.paths()) {
        return 1;
    }
    int code = 0;
    std::unique_ptr<hosts::desktop::DesktopSession> desktop = openUnattendedSession(
        options, *folders.paths(), {.scene = args.scene, .script = args.script, .size = size}, code);
    if (desktop == nullptr) {
        return code;
    }
    const int frames = args.frames;
    // A few frames first, so shaders, meshes and texts are made before the clock runs.
    desktop->host().runFrames(10);
    // A steady clock, so a change of the system time during the run cannot bend the result.
    auto start = std::chrono::steady_clock::now();
    desktop->host().runFrames(frames);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // 600 frames in 5 s give 120 frames per second and 8.33 ms a frame. The division by frames
    // further down relies on --frames being at least 1.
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
    // Shared with the callback, which runs after this function has returned. options is captured
    // by reference instead and must live until parsing ends.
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
        ->check(countAtLeast(1))
        ->capture_default_str()
        ->type_name("N");
    bench->add_option("--size", args->size, "Window size in pixels")
        ->check(windowSizeValidator())
        ->capture_default_str();
    bench->footer(
        "Give --scene, --script or both. With --script and without --data-dir the game is saved in a fresh "
        "temporary folder.");
    bench->callback([&options, args] {
        if (args->scene.empty() && args->script.empty()) {
            throw CLI::ValidationError("render-bench", "give --scene NAME, --script FILE or both");
        }
        // Dereferencing the parsed size relies on the validator of --size having accepted the same
        // text.
        if (int code = runRenderBench(options, *args, *hosts::desktop::parseWindowSize(args->size));
            code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}
