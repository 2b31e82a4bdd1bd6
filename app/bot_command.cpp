#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "app/commands.h"
#include "app/custom_mission_setup.h"
#include "app/headless_run.h"
#include "app/replay_setup.h"
#include "app/run_folders.h"
#include "engine/automation/driver.h"
#include "engine/automation/input_recorder.h"
#include "engine/automation/replay_codec.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "hosts/headless/boot_commands.h"
#include "hosts/headless/bot.h"
#include "hosts/headless/mission_outcomes.h"
#include "hosts/headless/script_runner.h"

using hosts::MissionOutcomes;

namespace {

constexpr int kSetupError = 2;

int refuse(const std::string& reason) {
    fmt::print(stderr, "stillshot bot: {}\n", reason);
    return kSetupError;
}

}  // namespace

void addBotCommand(CLI::App& app, const CommonOptions& options) {
    CLI::App* bot = app.add_subcommand(
        "bot",
        "Play one mission headless through the player's controls and print how it went as one JSON line");
    auto mission = std::make_shared<std::string>();
    bot->add_option("--mission", *mission, "The level key of the mission to play")
        ->required()
        ->type_name("KEY");
    auto record = std::make_shared<std::string>();
    bot->add_option("--record", *record, "Write a replay of the run to this file")->type_name("FILE");
    bot->callback([&options, mission, record] {
        if (int code = runBot(options, *mission, *record); code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}

int runBot(const CommonOptions& options, const std::string& levelKey, const std::string& recordFile) {
    const RunFolders folders(options, "stillshot-bot", RunFolders::Save::Fresh);
    if (!folders.paths()) {
        return refuse("there is no data folder to play in");
    }
    const engine::io::Paths& paths = *folders.paths();
    std::optional<engine::automation::Replay> start;
    if (!recordFile.empty()) {
        start = beginRecording(paths, customMissionFolders(options, paths), options.seed.value_or(0), "bot",
                               levelKey);
    }
    prepareHeadlessRun(options, paths);

    engine::Log::setConsoleEnabled(false);
    int code = 0;
    std::string failure;
    {
        engine::Engine engine;
        engine::automation::InputRecorder* recorder = nullptr;
        MissionOutcomes* outcomes = nullptr;
        if (start) {
            recorder = &static_cast<engine::automation::InputRecorder&>(
                engine.addSystem(std::make_unique<engine::automation::InputRecorder>(std::move(*start))));
            outcomes = &static_cast<MissionOutcomes&>(engine.addSystem(std::make_unique<MissionOutcomes>()));
        }
        engine::automation::Driver driver(engine, options.frameSeconds());
        // The game starts as a scripted session does: the consent answered, booted to the main menu.
        hosts::ScriptRunner runner(driver, [&failure](const nlohmann::json& line) {
            if (line.value("event", "") == "failure" && failure.empty()) {
                failure = line.value("message", "");
            }
        });
        hosts::addBootCommands(runner, paths);
        engine::content::installContent(engine, paths.assetDir());
        installCustomMissions(engine, paths, customMissionFolders(options, paths));
        if (runner.run("consent yes\nboot\n") != 0) {
            code = kSetupError;
            failure = "the game did not boot: " + failure;
        } else {
            try {
                const hosts::BotReport report = hosts::Bot(driver).play(levelKey);
                const std::string line =
                    report.toJson().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
                std::fwrite(line.data(), 1, line.size(), stdout);
                std::fputc('\n', stdout);
                std::fflush(stdout);
                code = report.won ? 0 : 1;
            } catch (const hosts::BotError& e) {
                code = kSetupError;
                failure = e.what();
            } catch (const engine::automation::DriverError& e) {
                code = kSetupError;
                failure = e.what();
            }
        }
        if (recorder != nullptr) {
            recorder->replay().outcomes = outcomes->outcomes();
            if (!engine::automation::writeReplayFile(recordFile, recorder->replay())) {
                code = kSetupError;
                failure = "the replay cannot be written to " + recordFile;
            }
        }
    }
    engine::Log::setConsoleEnabled(true);
    return code == kSetupError ? refuse(failure) : code;
}
