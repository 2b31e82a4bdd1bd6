/*
 * Registers the drive command, which builds a fresh DrivingBot for each run and rethrows its
 * BotError as a ScriptFailure with the same text.
 */
#include "hosts/headless/drive_commands.h"

#include "hosts/headless/bot.h"
#include "hosts/headless/driving_bot.h"
#include "hosts/headless/script_runner.h"

namespace hosts {

void addDriveCommands(ScriptRunner& runner) {
    runner.addCommand("drive", "[timeout SECONDS]", [](ScriptRunner& r, const ScriptLine& line) {
        try {
            DrivingBot(r.driver()).drive(line.has(0) ? line.real(0) : DrivingBot::kLimitSeconds);
        } catch (const BotError& e) {
            throw ScriptFailure(e.what());
        }
    });
}

}  // namespace hosts
