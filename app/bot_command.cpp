#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "app/commands.h"
#include "app/temporary_data_dir.h"
#include "engine/automation/driver.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/setup/engine_setup.h"
#include "game/setup/game_setup.h"
#include "hosts/headless/boot_commands.h"
#include "hosts/headless/bot.h"
#include "hosts/headless/script_runner.h"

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
    bot->callback([&options, mission] {
        if (int code = runBot(options, *mission); code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}

int runBot(const CommonOptions& options, const std::string& levelKey) {
    std::unique_ptr<TemporaryDataDir> fresh;
    std::filesystem::path dataDir = options.dataDir;
    if (dataDir.empty()) {
        fresh = std::make_unique<TemporaryDataDir>("stillshot-bot");
        if (fresh->path().empty()) {
            return refuse("cannot create a temporary data folder");
        }
        dataDir = fresh->path();
    }
    const engine::io::Paths paths(options.assetDir, dataDir);
    if (!paths.ensureDataDir()) {
        return refuse("cannot use the data folder " + dataDir.string());
    }
    engine::io::Preferences::shared().open(paths.dataDir());
    engine::Random::seed(options.seed.value_or(0));
    const float frameSeconds = static_cast<float>(options.fixedDt.value_or(1.0 / 60.0));

    engine::content::ComponentRegistry& registry = engine::content::ComponentRegistry::instance();
    engine::registerEngineComponents(registry);
    game::registerGameComponents(registry);

    engine::Log::setConsoleEnabled(false);
    int code = 0;
    std::string failure;
    {
        engine::Engine engine;
        engine::automation::Driver driver(engine, frameSeconds);
        // The game starts as a scripted session does: the consent answered, booted to the main menu.
        hosts::ScriptRunner runner(driver, [&failure](const nlohmann::json& line) {
            if (line.value("event", "") == "failure" && failure.empty()) {
                failure = line.value("message", "");
            }
        });
        hosts::addBootCommands(runner, paths);
        engine::content::installContent(engine, paths.assetDir());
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
    }
    engine::Log::setConsoleEnabled(true);
    return code == kSetupError ? refuse(failure) : code;
}
