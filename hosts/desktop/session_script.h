#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/io/paths.h"

namespace engine {
class Engine;
}

namespace hosts::desktop {

/// Receives each output line of a session script (the JSON lines `stillshot run` prints).
using ScriptOutput = std::function<void(const nlohmann::json&)>;

/// Plays a script in the language of `stillshot run` (docs/scripting.md, with the start-up commands
/// `consent`, `boot`, `select` and `clock` and the aiming command `aim-at`) on the engine of a desktop
/// session, through the player's own controls. Its frames run at `frameSeconds` each and are not drawn,
/// so a picture taken afterwards shows the game as the script left it: a mission started, the scope
/// raised and zoomed, a shot in flight. The game data is read from and saved to the paths' folders.
/// Returns the script's exit code: 0 when every line ran and every `expect` held, 1 when one failed,
/// 2 when the script is malformed (then nothing runs).
int runSessionScript(engine::Engine& engine, const engine::io::Paths& paths, float frameSeconds,
                     std::string_view script, const ScriptOutput& output);

/// Plays a script file as runSessionScript does, for a person at the terminal: each failed or
/// malformed line goes to standard error as `FILE:LINE: message`, and a closing line says that the
/// script did not run through. Returns the exit code (2 also for a file that cannot be read).
int runSessionScriptFile(engine::Engine& engine, const engine::io::Paths& paths, float frameSeconds,
                         const std::filesystem::path& file);

}  // namespace hosts::desktop
