#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "app/commands.h"
#include "engine/core/log.h"

void addPlayCommand(CLI::App& app, const CommonOptions& options) {
    CLI::App* play = app.add_subcommand("play", "Play the game in a window (the default command)");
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
    fmt::print(
        "The desktop window is not part of this build yet. This run checked the asset folder and prepared "
        "the data folder; it started no game.\n");
    return 0;
}
