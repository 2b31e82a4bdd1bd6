/*
 * Builds the command line, parses it and turns the outcome into the exit code; the chosen command
 * runs inside the parse call.
 */
#include <CLI/CLI.hpp>

#include "app/commands.h"
#include "app/common_options.h"

int main(int argc, char** argv) {
    CLI::App app("Stillshot: a single-player sniper game.", "stillshot");
    app.set_version_flag("--version", "stillshot " STILLSHOT_VERSION);
    app.require_subcommand(0, 1);
    // Lets the common options follow the command's name too: `stillshot play --seed 3`.
    app.fallthrough();

    CommonOptions options;
    addCommonOptions(app, options);
    // A CLI11 subcommand copies the fallthrough setting when it is created, so commands are added
    // after it is set.
    addPlayCommand(app, options);
    addRunCommand(app, options);
    addBotCommand(app, options);
    addPlistCommands(app, options);
    addValidateCommand(app, options);
    addScreenshotCommand(app, options);
    addRenderBenchCommand(app, options);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // For a RuntimeError this returns the command's own code without printing.
        return app.exit(e);
    }
    if (app.get_subcommands().empty()) {
        return runPlay(options);
    }
    return 0;
}
