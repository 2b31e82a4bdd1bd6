/*
 * Draws one picture of a scene or a scripted moment in a hidden window and writes it as a PNG. The
 * command fills a ShotArguments while the line is parsed, and its callback checks what no single
 * option can check before it calls runScreenshot. That opens an unattended session, steps it by a
 * fixed time for the asked number of frames and saves the last picture. Any non-zero result leaves
 * the callback as a CLI::RuntimeError carrying the exit code.
 */
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/commands.h"
#include "app/count_validator.h"
#include "app/run_folders.h"
#include "app/unattended_session.h"
#include "engine/core/engine.h"

namespace {

struct ShotArguments {
    std::string scene;
    std::string script;
    int frames = 30;
    // Kept as text so that the validator and the shown default work on what the user types; the
    // callback turns it into numbers.
    std::string size = "1280x720";
    std::string out;
};

// The folders are declared before the session and so are destroyed after it: a temporary save
// folder must last until the session has closed.
int runScreenshot(const CommonOptions& options, const ShotArguments& args, glm::ivec2 size) {
    // A picture repeats exactly: a fresh save unless the command line names a data folder, a fixed
    // seed and a fixed step.
    const RunFolders folders(options, "stillshot-screenshot", RunFolders::Save::Fresh);
    if (!folders.paths()) {
        return 1;
    }
    int code = 0;
    std::unique_ptr<hosts::desktop::DesktopSession> desktop = openUnattendedSession(
        options, *folders.paths(),
        {.scene = args.scene, .script = args.script, .size = size, .hidden = true, .readablePixels = true},
        code);
    if (desktop == nullptr) {
        fmt::print(stderr, "No picture is taken\n");
        return code;
    }
    // Set before the first frame, and the same step the script was played with. At a step of 1/60
    // second, the default 30 frames advance the game by half a second.
    desktop->host().setFixedStep(options.frameSeconds());
    desktop->host().runFrames(args.frames);
    hosts::desktop::PixelImage picture = desktop->host().screenshot();
    if (!picture.writePng(args.out)) {
        fmt::print(stderr, "Cannot write {}\n", args.out);
        return 1;
    }
    fmt::print("Wrote {} ({}x{}) after {} frames of {}: {}\n", args.out, picture.width(), picture.height(),
               args.frames, desktop->engine().activeScene().name(), desktop->host().lastReport().summary());
    return 0;
}

}  // namespace

void addScreenshotCommand(CLI::App& app, const CommonOptions& options) {
    // The callback runs after this function has returned, so it shares ownership of the arguments.
    // `options` is held by reference and must outlive the parse.
    auto args = std::make_shared<ShotArguments>();
    CLI::App* shot =
        app.add_subcommand("screenshot", "Render a scene after some frames and write it as a PNG file");
    shot->add_option("--scene", args->scene, "The scene to render (loaded before the script runs)")
        ->type_name("NAME");
    shot->add_option("--script", args->script,
                     "A script of `stillshot run` (docs/scripting.md) played before the picture, without "
                     "drawing: boot the game, start a mission, raise the scope, take a shot")
        ->type_name("FILE");
    shot->add_option("--frames", args->frames, "Frames drawn before the picture is taken")
        ->check(countAtLeast(1))
        ->capture_default_str()
        ->type_name("N");
    shot->add_option("--size", args->size, "Picture size in pixels")
        ->check(windowSizeValidator())
        ->capture_default_str();
    shot->add_option("out", args->out, "The PNG file to write")->required()->type_name("OUT.png");
    shot->footer(
        "Give --scene, --script or both. Without --data-dir the game is saved in a fresh temporary folder, "
        "so the same command draws the same picture.");
    shot->callback([&options, args] {
        if (args->scene.empty() && args->script.empty()) {
            throw CLI::ValidationError("screenshot", "give --scene NAME, --script FILE or both");
        }
        // The result is dereferenced unchecked because windowSizeValidator has already put typed
        // text through the same parser, and the default has the right form.
        if (int code = runScreenshot(options, *args, *hosts::desktop::parseWindowSize(args->size));
            code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}
