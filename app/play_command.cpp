#include <filesystem>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "app/commands.h"
#include "engine/core/log.h"
#include "hosts/desktop/desktop_session.h"
#include "hosts/desktop/desktop_settings.h"

namespace {

/// What `play` was asked for beyond the common options.
struct PlayOptions {
    std::string mission;
    int frames = 0;
};

PlayOptions& playOptions() {
    static PlayOptions options;
    return options;
}

}  // namespace

void addPlayCommand(CLI::App& app, const CommonOptions& options) {
    CLI::App* play = app.add_subcommand("play", "Play the game in a window (the default command)");
    play->add_option("--mission", playOptions().mission,
                     "Go straight into a mission's scene, by its level key")
        ->type_name("KEY");
    play->add_option("--frames", playOptions().frames, "Close the window after this many frames (0: never)")
        ->check(CLI::NonNegativeNumber)
        ->type_name("N");
    play->footer(hosts::desktop::DesktopSettings::defaults().controlsText());
    play->callback([&options] {
        if (int code = runPlay(options); code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}

int runPlay(const CommonOptions& options) {
    const engine::io::Paths paths = options.paths();
    std::error_code error;
    if (!std::filesystem::is_directory(paths.assetDir(), error)) {
        engine::Log::error(fmt::format("Asset folder not found: {}", paths.assetDir().string()));
        return 1;
    }
    if (!paths.ensureDataDir()) {
        return 1;
    }
    fmt::print("Asset folder: {}\nData folder: {}\n", paths.assetDir().string(), paths.dataDir().string());

    hosts::desktop::SessionOptions session(paths);
    session.seed = options.seed;
    std::string problem;
    std::unique_ptr<hosts::desktop::DesktopSession> desktop =
        hosts::desktop::DesktopSession::open(session, problem);
    if (desktop == nullptr) {
        fmt::print(stderr, "{}\n", problem);
        return 1;
    }
    fmt::print("Drawing with {}\n", desktop->description());
    // The game's own start-up sequence is not in this build yet, so the first scene is loaded here.
    const std::string scene = playOptions().mission.empty() ? "IntroScene" : playOptions().mission;
    fmt::print("The game's start-up is not part of this build yet; loading the scene {} directly.\n", scene);
    if (!desktop->loadScene(scene, problem)) {
        fmt::print(stderr, "{}\n", problem);
        return 1;
    }
    if (options.fixedDt) {
        desktop->host().setFixedStep(static_cast<float>(*options.fixedDt));
    }
    desktop->host().run(playOptions().frames);
    return 0;
}
