#pragma once

namespace hosts {

/// Names what the bot does to the game besides input, so a run of the bot replays: "select" (the
/// mission by its level key), "upgrade" (buys the rifle's levels the selected mission asks for, as
/// Bot::upgradeRifle) and "start" (loads the selected mission). Installing them again is harmless.
void installBotActions();

}  // namespace hosts
