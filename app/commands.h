#pragma once

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "app/common_options.h"

// Each `stillshot` command lives in its own file and registers itself with one call from main.cpp.
// A command that fails sets the exit code by throwing CLI::RuntimeError(code).

/// `stillshot play`: the game in a window.
void addPlayCommand(CLI::App& app, const CommonOptions& options);
/// What `stillshot play` runs; also what `stillshot` alone runs. Returns the exit code.
int runPlay(const CommonOptions& options);

/// `stillshot screenshot [--scene NAME] [--script FILE] [--frames N] [--size WxH] OUT.png`: a scene's picture
/// as a PNG file, after the script has played.
void addScreenshotCommand(CLI::App& app, const CommonOptions& options);

/// `stillshot render-bench [--scene NAME] [--script FILE] [--frames N] [--size WxH]`: the frame rate of a
/// scene in the window.
void addRenderBenchCommand(CLI::App& app, const CommonOptions& options);

/// `stillshot run --script FILE`: a scripted session without a window.
void addRunCommand(CLI::App& app, const CommonOptions& options);
/// Runs a script file; returns 0 when every expectation held, 1 when one failed, 2 for a malformed script.
int runScript(const CommonOptions& options, const std::string& scriptFile);

/// `stillshot bot --mission KEY` / `--campaign`: plays one mission, or the campaign, headless from a fresh
/// save and prints how it went.
void addBotCommand(CLI::App& app, const CommonOptions& options);
/// Plays the mission (the campaign for an empty key) with a shooter of the skill, recording the run into
/// `recordFile` unless it is empty; returns 0 when it was won (the campaign played as far as it goes),
/// 1 when it was lost (the campaign given up), 2 when it could not be played. `regions` > 0 plays only
/// the campaign's first regions.
int runBot(const CommonOptions& options, const std::string& levelKey, double skill = 1.0,
           const std::string& recordFile = {}, int regions = 0);

/// `stillshot replay [--headless] FILE`: plays a recorded run back, in the window or without drawing.
void addReplayCommand(CLI::App& app, const CommonOptions& options);
/// Plays a replay without drawing; returns 0 when every mission ended as recorded, 1 when one did not,
/// 2 when the file cannot be read or is from another version or content.
int runHeadlessReplay(const CommonOptions& options, const std::string& file);

/// `stillshot plist dump FILE` and `stillshot plist roundtrip IN OUT`: the property-list codec on any file.
void addPlistCommands(CLI::App& app, const CommonOptions& options);

/// `stillshot validate`: checks the data files, scenes and templates; exits 1 when any problem is found.
void addValidateCommand(CLI::App& app, const CommonOptions& options);
/// Every problem the validator finds in the asset folder, one line each.
std::vector<std::string> runValidate(const CommonOptions& options);
