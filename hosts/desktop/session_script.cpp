/*
 * Plays a script on a running engine: a driver is set up with the fixed frame length, a runner is
 * given its commands, and the runner then works through the text. The file variant reads the text,
 * goes through the same path and reduces the output lines to failures for standard error.
 */
#include "hosts/desktop/session_script.h"

#include <cstdio>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/automation/driver.h"
#include "engine/core/engine.h"
#include "engine/io/files.h"
#include "hosts/headless/aim_commands.h"
#include "hosts/headless/boot_commands.h"
#include "hosts/headless/drive_commands.h"
#include "hosts/headless/script_runner.h"

namespace hosts::desktop {

int runSessionScript(engine::Engine& engine, const engine::io::Paths& paths, float frameSeconds,
                     std::string_view script, const ScriptOutput& output) {
    engine::automation::Driver driver(engine, frameSeconds);
    hosts::ScriptRunner runner(driver, output);
    // Driver and runner last for this call only, so the commands are added afresh for each script,
    // while changes to the engine stay.
    hosts::addBootCommands(runner, paths);
    hosts::addAimCommands(runner);
    hosts::addDriveCommands(runner);
    return runner.run(script);
}

int runSessionScriptFile(engine::Engine& engine, const engine::io::Paths& paths, float frameSeconds,
                         const std::filesystem::path& file) {
    const std::string name = file.string();
    std::optional<std::string> text = engine::io::readText(file);
    if (!text) {
        fmt::print(stderr, "The script cannot be read: {}\n", name);
        // The same code as for a malformed script, since in both cases no line has run.
        return 2;
    }
    const int code =
        runSessionScript(engine, paths, frameSeconds, *text, [&name](const nlohmann::json& line) {
            // A missing key falls back to its default: without "event" the output line is passed
            // over, without "line" it prints as 0.
            const std::string event = line.value("event", "");
            if (event == "failure" || event == "malformed") {
                fmt::print(stderr, "{}:{}: {}{}\n", name, line.value("line", 0),
                           event == "malformed" ? "malformed: " : "", line.value("message", ""));
            }
        });
    if (code != 0) {
        fmt::print(stderr, "The script {} did not run through\n", name);
    }
    return code;
}

}  // namespace hosts::desktop
