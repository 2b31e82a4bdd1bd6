#include <cstdio>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/commands.h"
#include "app/custom_mission_setup.h"
#include "app/headless_run.h"
#include "app/run_folders.h"
#include "engine/automation/driver.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "hosts/headless/aim_commands.h"
#include "hosts/headless/boot_commands.h"
#include "hosts/headless/drive_commands.h"
#include "hosts/headless/script_runner.h"

namespace {

void printLine(const std::string& scriptFile, const nlohmann::json& line) {
    // Log lines may carry any bytes; bad UTF-8 is replaced rather than ending the run.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    // Standard output is for programs; a person reading the terminal also sees what went wrong.
    const std::string event = line.value("event", "");
    if (event == "failure" || event == "malformed") {
        fmt::print(stderr, "{}:{}: {}{}\n", scriptFile, line.value("line", 0),
                   event == "malformed" ? "malformed: " : "", line.value("message", ""));
    }
}

}  // namespace

void addRunCommand(CLI::App& app, const CommonOptions& options) {
    CLI::App* run = app.add_subcommand(
        "run", "Run a scripted session headless and print its events as JSON lines (see docs/scripting.md)");
    auto script = std::make_shared<std::string>();
    run->add_option("--script", *script, "The script to run")->required()->type_name("FILE");
    run->callback([&options, script] {
        if (int code = runScript(options, *script); code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}

int runScript(const CommonOptions& options, const std::string& scriptFile) {
    const RunFolders folders(options, "stillshot-run", RunFolders::Save::Fresh);
    if (!folders.paths()) {
        return 1;
    }
    const engine::io::Paths& paths = *folders.paths();
    prepareHeadlessRun(options, paths);

    engine::Log::setConsoleEnabled(false);
    int code = 0;
    {
        engine::Engine engine;
        engine::automation::Driver driver(engine, options.frameSeconds());
        hosts::ScriptRunner runner(driver, [&](const nlohmann::json& line) { printLine(scriptFile, line); });
        hosts::addBootCommands(runner, paths);
        hosts::addAimCommands(runner);
        hosts::addDriveCommands(runner);
        // Set up after the runner exists, so what the content reports reaches the output too.
        engine::content::installContent(engine, paths.assetDir());
        installCustomMissions(engine, paths, customMissionFolders(options, paths));
        // Read here, so a file that cannot be read is reported in the output like everything else.
        std::optional<std::string> text = engine::io::readText(scriptFile);
        code = text ? runner.run(*text) : runner.refuse("the script cannot be read: " + scriptFile);
    }
    engine::Log::setConsoleEnabled(true);
    return code;
}
