#include <memory>

#include <CLI/CLI.hpp>

#include "app/commands.h"
#include "app/common_options.h"
#include "app/help_formatter.h"

namespace {

// What a command line the program cannot use exits with, whatever CLI11 found wrong with it.
constexpr int kUsageError = 2;

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Stillshot: a single-player sniper game.", "stillshot");
    // Set before the commands are added: each takes the formatter of the top level.
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_version_flag("--version", "stillshot " STILLSHOT_VERSION);
    app.require_subcommand(0, 1);
    // Lets the common options follow the command's name too: `stillshot play --seed 3`.
    app.fallthrough();

    CommonOptions options;
    addCommonOptions(app, options);
    addPlayCommand(app, options);
    addRunCommand(app, options);
    addBotCommand(app, options);
    addPlistCommands(app, options);
    addValidateCommand(app, options);
    addScreenshotCommand(app, options);
    addRenderBenchCommand(app, options);
    addReplayCommand(app, options);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version end well; a command that ran reports its own code; the rest is a usage
        // error, said in words with the pointer to --help.
        const int code = app.exit(e);
        const bool ranOrAnswered = e.get_name() == "RuntimeError" || e.get_name() == "CallForHelp" ||
                                   e.get_name() == "CallForAllHelp" || e.get_name() == "CallForVersion";
        return ranOrAnswered ? code : kUsageError;
    }
    if (app.get_subcommands().empty()) {
        return runPlay(options);
    }
    return 0;
}
