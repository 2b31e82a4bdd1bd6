#pragma once

#include <CLI/CLI.hpp>

#include "app/common_options.h"

// Each `stillshot` command lives in its own file and registers itself with one call from main.cpp.
// A command that fails sets the exit code by throwing CLI::RuntimeError(code).

/// `stillshot play`: the game in a window.
void addPlayCommand(CLI::App& app, const CommonOptions& options);
/// What `stillshot play` runs; also what `stillshot` alone runs. Returns the exit code.
int runPlay(const CommonOptions& options);
