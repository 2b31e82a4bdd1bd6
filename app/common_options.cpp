/*
 * Declares the options shared by the commands and stores what they say in one CommonOptions
 * object. CLI11 runs a value's check first and the storing function after it, so bad text is
 * turned away with a message before anything is stored. Once parsing is complete, the log
 * threshold and the development switch are set from the stored values, ahead of the chosen
 * command.
 */
#include "app/common_options.h"

#include "game/gameplay/dev_switch.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace {

std::string knownLogLevels() {
    std::string names;
    for (engine::LogLevel level : {engine::LogLevel::Debug, engine::LogLevel::Info, engine::LogLevel::Warning,
                                   engine::LogLevel::Error, engine::LogLevel::Off}) {
        // The separator goes before each name but the first, so the list has no comma at either
        // end.
        names += names.empty() ? "" : ", ";
        names += engine::logLevelName(level);
    }
    return names;
}

// Decimal only: the default conversion would read "010" as octal and "-3" as a huge number.
bool parseSeed(const std::string& text, std::uint64_t& seed) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, seed, 10);
    // All parts are needed: "12x" yields 12 but stops before the end, and 18446744073709551616
    // (2^64) comes back as out of range.
    return error == std::errc() && stop == end && !text.empty();
}

}  // namespace

void addCommonOptions(CLI::App& app, CommonOptions& options) {
    // Set before the option is added, because capture_default_str copies the value held at that
    // moment into the help text.
    options.assetDir = STILLSHOT_ASSETS_DIR;
    app.add_option("--assets", options.assetDir, "Folder of the installed game content")
        ->envname("STILLSHOT_ASSETS")
        ->capture_default_str()
        ->type_name("DIR");
    app.add_option("--data-dir", options.dataDir,
                   "Writable folder for the saved game (default: $XDG_DATA_HOME/stillshot or "
                   "~/.local/share/stillshot)")
        ->type_name("DIR");
    app.add_option_function<std::string>(
           "--seed",
           [&options](const std::string& text) {
               // The result of parseSeed can be ignored, as the check below has already accepted
               // the same text. The seed is stored only when the option is given, which keeps
               // "--seed 0" distinct from no seed.
               std::uint64_t seed = 0;
               parseSeed(text, seed);
               options.seed = seed;
           },
           "Seed of the game's random numbers")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Parses into a throwaway value; an empty string tells CLI11 that the text is
                // fine.
                std::uint64_t seed = 0;
                return parseSeed(text, seed) ? std::string() : "must be a whole number from 0 to 2^64-1";
            },
            ""))
        ->type_name("N");
    app.add_option("--fixed-dt", options.fixedDt, "Fixed time step in seconds")
        ->check(CLI::Validator(
            [](std::string& text) {
                // The conversion alone would let "inf" and "nan" through, so finiteness is tested
                // too. A step of 0 is refused because time would never advance.
                double seconds = 0;
                return CLI::detail::lexical_cast(text, seconds) && std::isfinite(seconds) && seconds > 0
                           ? std::string()
                           : "must be a positive number of seconds";
            },
            ""))
        ->type_name("S");
    app.add_option_function<std::string>(
           "--log-level",
           [&options](const std::string& name) { engine::parseLogLevel(name, options.logLevel); },
           "Lowest level written to the log: " + knownLogLevels() + " (default: info)")
        ->check(CLI::Validator(
            [](std::string& name) {
                // Only a target for the trial parse; the option's own function stores the level.
                engine::LogLevel level;
                return engine::parseLogLevel(name, level)
                           ? std::string()
                           : fmt::format("unknown log level {} (known: {})", name, knownLogLevels());
            },
            ""))
        ->type_name("LEVEL");
    app.add_option(
           "--missions", options.missionsDir,
           "A folder of missions made by players, shown as the Custom region (docs/custom-missions.md)")
        ->type_name("DIR");
    app.add_flag("--dev", options.dev,
                 "Development key in missions: F ends the mission at once as lost (off for players)");
    // Runs after every option is read and before any command's callback.
    app.parse_complete_callback([&options] {
        engine::Log::setThreshold(options.logLevel);
        // Set on every parse, so a run without --dev turns the switch off explicitly.
        game::DevSwitch::setEnabled(options.dev);
    });
}
