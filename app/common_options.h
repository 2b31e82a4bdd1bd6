#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "engine/core/log.h"
#include "engine/io/paths.h"

/// Options every `stillshot` command accepts, before or after the command's name.
struct CommonOptions {
    std::string assetDir;               ///< --assets, else $STILLSHOT_ASSETS, else the source tree's assets
    std::string dataDir;                ///< --data-dir; empty means the per-user data folder
    std::optional<std::uint64_t> seed;  ///< --seed for the engine's Random; unset lets the host choose
    std::optional<double> fixedDt;      ///< --fixed-dt in seconds for hosts that step time themselves
    engine::LogLevel logLevel = engine::LogLevel::Info;  ///< --log-level, applied before any command runs
    std::string missionsDir;                             ///< --missions: a folder of missions made by players
    bool dev = false;  ///< --dev: the development keys of missions are answered

    engine::io::Paths paths() const { return engine::io::Paths(assetDir, dataDir); }
    /// One step of the hosts that step time themselves: --fixed-dt, else a sixtieth of a second.
    float frameSeconds() const { return static_cast<float>(fixedDt.value_or(1.0 / 60.0)); }
};

/// Adds the common options to the top-level command; the log level takes effect once parsing ends.
void addCommonOptions(CLI::App& app, CommonOptions& options);
