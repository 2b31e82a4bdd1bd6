// Scripts for `stillshot run` on any bytes, read against the whole command table the command gives
// them: every line is taken or refused with its line number and a reason, without a fault.
#include <cstdint>
#include <cstdlib>

#include "engine/automation/driver.h"
#include "engine/core/engine.h"
#include "engine/io/paths.h"
#include "hosts/headless/aim_commands.h"
#include "hosts/headless/boot_commands.h"
#include "hosts/headless/script_runner.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

// The runner as `stillshot run` sets it up, with its built-in, boot and aiming commands.
struct RunnerFixture {
    RunnerFixture() {
        hosts::addBootCommands(runner, paths);
        hosts::addAimCommands(runner);
    }
    bool quiet = (fuzz::quietLog(), true);
    engine::Engine engine;
    engine::automation::Driver driver{engine};
    engine::io::Paths paths{STILLSHOT_ASSETS, fuzz::scratchFolder()};
    hosts::ScriptRunner runner{driver, [](const nlohmann::json&) {}};
};

const hosts::ScriptParser& parser() {
    static RunnerFixture s_fixture;
    return s_fixture.runner.parser();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const hosts::Script script = parser().parse(fuzz::text(data, size));
    for (const hosts::ScriptError& error : script.errors) {
        if (error.line < 1 || error.message.empty()) {
            std::abort();
        }
    }
    return 0;
}
