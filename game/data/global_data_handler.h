#pragma once

#include <functional>
#include <string>

#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/core/singleton.h"
#include "engine/io/paths.h"
#include "game/data/game_data_store.h"

namespace game {

/// The single owner of the game's data for the whole run. When created (first scene) it makes sure the
/// data folder holds a saved state, reads it, turns the static data into models over a few frames,
/// raises the loading progress for the intro screen and finally announces that the data is loaded.
class GlobalDataHandler : public engine::PersistentSingleton<GlobalDataHandler>, public GameDataStore {
public:
    /// Where the installed content and the player's data folder are; the host sets it before the
    /// first scene. Without it the content is read from "assets" and the data folder is the default.
    static void usePaths(engine::io::Paths paths);
    static const engine::io::Paths& paths();

    /// Loading progress 0 to 1, read by the intro screen.
    float loadingBarValue = 0.0f;
    /// The data-loaded notification: raised once, 5 seconds after the static data is ready.
    engine::Signal<> myDelegate;

    /// The loading sequence, started when the object is created.
    engine::Routine InitGlobalDataHandler();

protected:
    void awake() override;

private:
    engine::Routine CopyGameStateFileToPersistentData();
    engine::Routine ParseGameStateData();
    engine::Routine ParseStaticData();
    engine::Routine ReadStaticData(std::string path);
    /// Reads a file, or fetches it with a web request when the location holds "://".
    engine::Routine readContent(std::string location, std::optional<std::string>& content);
    /// One section parser: its work in the first step, then one frame.
    engine::Routine parseSection(std::function<void()> work);
};

}  // namespace game
