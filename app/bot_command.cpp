/*
 * Plays one mission or the whole campaign without a window and turns the result into JSON lines on
 * stdout and an exit code. The command's callback settles what to play and calls runBot, which
 * picks fresh run folders, builds an engine, boots the game to its main menu through a script, and
 * then hands the same driver to the bot. Everything that needs the engine happens in one inner
 * block; only the code and the failure text leave it. A recording, when asked for, starts before
 * the engine exists and is written before the engine goes.
 */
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
#include "hosts/headless/campaign_bot.h"
#include "hosts/headless/mission_outcomes.h"
#include "hosts/headless/script_runner.h"
#include "hosts/headless/shooter_skill.h"

using hosts::MissionOutcomes;

namespace {

// Shared by every way a run can fail to be played, which keeps it apart from 1, a mission lost or
// a campaign given up.
constexpr int kSetupError = 2;

// Returns the code it reports under, so a caller can print the reason and leave in one statement.
int refuse(const std::string& reason) {
    fmt::print(stderr, "stillshot bot: {}\n", reason);
    return kSetupError;
}

void writeLine(const nlohmann::json& line) {
    // The indent of -1 keeps the object on one line, and the replace handler swaps invalid UTF-8
    // for a replacement character where dump would otherwise throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    // Flushed per line, so a program reading through a pipe sees a mission's result as soon as it
    // is written, not when the buffer fills.
    std::fflush(stdout);
}

}  // namespace

void addBotCommand(CLI::App& app, const CommonOptions& options) {
    CLI::App* bot = app.add_subcommand("bot",
                                       "Play one mission (or the campaign, through the menus) headless "
                                       "through the player's controls and print "
                                       "how it went as JSON lines");
    // The option values sit in shared pointers because CLI11 writes to them during parsing, after
    // this function has returned; the callback's copies keep them alive until then.
    auto mission = std::make_shared<std::string>();
    auto campaign = std::make_shared<bool>(false);
    auto skill = std::make_shared<double>(1.0);
    CLI::Option* one =
        bot->add_option("--mission", *mission, "The level key of the mission to play")->type_name("KEY");
    CLI::Option* all =
        bot->add_flag("--campaign", *campaign,
                      "Play the campaign from a fresh save through the menus, a JSON line per mission");
    one->excludes(all);
    auto regions = std::make_shared<int>(0);
    bot->add_option("--regions", *regions, "With --campaign, play only the first N regions")
        ->check(CLI::Range(1, 99))
        ->needs(all)
        ->type_name("N");
    bot->add_option("--skill", *skill, "How well the shooter aims, 0 to 1 (1: precisely)")
        ->check(CLI::Range(0.0, 1.0))
        ->type_name("S");
    auto record = std::make_shared<std::string>();
    bot->add_option("--record", *record, "Write a replay of the run to this file")->type_name("FILE");
    bot->callback([&options, mission, campaign, skill, record, regions] {
        // Either option will do, so neither can be marked as required by itself. An empty key
        // given to --mission counts as missing, because runBot would take it for the campaign.
        if (!*campaign && mission->empty()) {
            throw CLI::RequiredError("--mission or --campaign");
        }
        // An empty key is how runBot is told to play the campaign. A code other than 0 leaves as
        // an exception, since a CLI11 callback has no return value.
        if (int code = runBot(options, *campaign ? std::string() : *mission, *skill, *record, *regions);
            code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}

int runBot(const CommonOptions& options, const std::string& levelKey, double skill,
           const std::string& recordFile, int regions) {
    const RunFolders folders(options, "stillshot-bot", RunFolders::Save::Fresh);
    if (!folders.paths()) {
        return refuse("there is no data folder to play in");
    }
    const engine::io::Paths& paths = *folders.paths();
    std::optional<engine::automation::Replay> start;
    // Without --seed the recording notes 0, the same fallback the shooter gets below. For a
    // campaign the level key passed here is empty.
    if (!recordFile.empty()) {
        start = beginRecording(paths, customMissionFolders(options, paths), options.seed.value_or(0), "bot",
                               levelKey);
    }
    prepareHeadlessRun(options, paths);

    engine::Log::setConsoleEnabled(false);
    int code = 0;
    // Declared outside the block because the script callback writes to it by reference and it is
    // printed after the engine is gone.
    std::string failure;
    {
        engine::Engine engine;
        engine::automation::InputRecorder* recorder = nullptr;
        MissionOutcomes* outcomes = nullptr;
        // Both pointers are set together or stay null together, so checking the recorder later
        // covers the outcomes too. The engine owns the objects, and the pointers are used only
        // inside this block.
        if (start) {
            recorder = &static_cast<engine::automation::InputRecorder&>(
                engine.addSystem(std::make_unique<engine::automation::InputRecorder>(std::move(*start))));
            outcomes = &static_cast<MissionOutcomes&>(engine.addSystem(std::make_unique<MissionOutcomes>()));
        }
        engine::automation::Driver driver(engine, options.frameSeconds());
        // The game starts as a scripted session does: the consent answered, booted to the main menu.
        hosts::ScriptRunner runner(driver, [&failure](const nlohmann::json& line) {
            // Keeps the first failure message only, so later ones cannot hide what went wrong
            // first.
            if (line.value("event", "") == "failure" && failure.empty()) {
                failure = line.value("message", "");
            }
        });
        hosts::addBootCommands(runner, paths);
        engine::content::installContent(engine, paths.assetDir());
        installCustomMissions(engine, paths, customMissionFolders(options, paths));
        // The commands, the content and the custom missions have to be installed by now, because
        // this script boots the game. The bot takes over from the main menu it reaches.
        if (runner.run("consent yes\nboot\n") != 0) {
            code = kSetupError;
            failure = "the game did not boot: " + failure;
        } else {
            try {
                hosts::ShooterSkill shooter(skill, static_cast<unsigned>(options.seed.value_or(0)));
                if (levelKey.empty()) {
                    // Mission lines go out through writeLine during play; of the totals only the
                    // presence of gaveUp matters here, whatever its value.
                    const nlohmann::json totals =
                        hosts::CampaignBot(driver, runner, &shooter, writeLine, regions).play();
                    code = totals.contains("gaveUp") ? 1 : 0;
                } else {
                    const hosts::BotReport report = hosts::Bot(driver, &shooter).play(levelKey);
                    writeLine(report.toJson());
                    code = report.won ? 0 : 1;
                }
            } catch (const hosts::BotError& e) {
                // A bot that could not play is a setup failure, not a lost mission, so it must not
                // end with 1.
                code = kSetupError;
                failure = e.what();
            } catch (const engine::automation::DriverError& e) {
                code = kSetupError;
                failure = e.what();
            }
        }
        // Also reached after a failed boot or a bot error, so the run up to that point is still
        // written. If writing fails, code 2 replaces even a won mission's 0, and the message
        // replaces any earlier one.
        if (recorder != nullptr) {
            recorder->replay().outcomes = outcomes->outcomes();
            if (!engine::automation::writeReplayFile(recordFile, recorder->replay())) {
                code = kSetupError;
                failure = "the replay cannot be written to " + recordFile;
            }
        }
    }
    // Turned back on only after the block has destroyed the engine, so whatever is logged while it
    // shuts down stays off the console as well.
    engine::Log::setConsoleEnabled(true);
    // Codes 0 and 1 need no message, since the result has already been printed as JSON.
    return code == kSetupError ? refuse(failure) : code;
}
