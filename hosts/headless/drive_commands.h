#pragma once

namespace hosts {

class ScriptRunner;

/// Adds `drive [timeout SECONDS]`: the started driving mission is driven to its end through the car's
/// stick and pedals, as the bot drives it (DrivingBot); fails when it has not ended after SECONDS of
/// game time (default 300).
void addDriveCommands(ScriptRunner& runner);

}  // namespace hosts
