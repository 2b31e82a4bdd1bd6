#include "hosts/desktop/session_script.h"

#include "engine/automation/driver.h"
#include "engine/core/engine.h"
#include "hosts/headless/aim_commands.h"
#include "hosts/headless/boot_commands.h"
#include "hosts/headless/script_runner.h"

namespace hosts::desktop {

int runSessionScript(engine::Engine& engine, const engine::io::Paths& paths, float frameSeconds,
                     std::string_view script, const ScriptOutput& output) {
    engine::automation::Driver driver(engine, frameSeconds);
    hosts::ScriptRunner runner(driver, output);
    hosts::addBootCommands(runner, paths);
    hosts::addAimCommands(runner);
    return runner.run(script);
}

}  // namespace hosts::desktop
