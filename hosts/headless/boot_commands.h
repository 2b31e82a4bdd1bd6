#pragma once

#include "engine/io/paths.h"

namespace hosts {

class ScriptRunner;

/// Sets a scripted session up to play the game itself and adds the commands that start it:
///
///     consent yes          # the answer given when the ad-consent dialog is shown (now or later)
///     boot                 # from the first scene of the build order to "MainMenu", as the game starts
///     clock +3600          # moves the wall clock on by seconds
///     select 0-MainMissions-1
///
/// The game's components are registered, the game data is read from the paths' folders, and the wall
/// clock is a hand-moved one that starts at the real time and runs with the session's real time.
void addBootCommands(ScriptRunner& runner, const engine::io::Paths& paths);

}  // namespace hosts
