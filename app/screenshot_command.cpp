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

struct ShotArguments {
    std::string scene;
    std::string script;
    int frames = 30;
    std::string size = "1280x720";
    std::string out;
};

CLI::Validator sizeValidator() {
    return CLI::Validator(
        [](std::string& text) {
            return hosts::desktop::parseWindowSize(text) ? std::string()
                                                         : "must be WIDTHxHEIGHT, as 1280x720";
        },
        "WxH");
}

int runScreenshot(const CommonOptions& options, const ShotArguments& args, glm::ivec2 size) {
    // A picture repeats exactly: a fresh save in a temporary folder unless the command line names one,
    // a fixed seed and a fixed step.
    std::unique_ptr<TemporaryDataDir> temporary;
    std::filesystem::path dataDir = options.dataDir;
    if (dataDir.empty()) {
        temporary = std::make_unique<TemporaryDataDir>("stillshot-screenshot");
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
    if (!args.scene.empty() && !desktop->loadScene(args.scene, problem)) {
        fmt::print(stderr, "{}\n", problem);
        return 1;
    }
    const float frameSeconds = static_cast<float>(options.fixedDt.value_or(1.0 / 60.0));
    if (!args.script.empty()) {
        if (int code =
                hosts::desktop::runSessionScriptFile(desktop->engine(), paths, frameSeconds, args.script);
            code != 0) {
            fmt::print(stderr, "No picture is taken\n");
            return code;
        }
    }
    desktop->host().setFixedStep(frameSeconds);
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
        ->check(CLI::PositiveNumber)
        ->capture_default_str()
        ->type_name("N");
    shot->add_option("--size", args->size, "Picture size in pixels")
        ->check(sizeValidator())
        ->capture_default_str();
    shot->add_option("out", args->out, "The PNG file to write")->required()->type_name("OUT.png");
    shot->footer(
        "Give --scene, --script or both. Without --data-dir the game is saved in a fresh temporary folder, "
        "so the same command draws the same picture.");
    shot->callback([&options, args] {
        if (args->scene.empty() && args->script.empty()) {
            throw CLI::ValidationError("screenshot", "give --scene NAME, --script FILE or both");
        }
        if (int code = runScreenshot(options, *args, *hosts::desktop::parseWindowSize(args->size));
            code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}
