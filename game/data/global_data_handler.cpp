/*
 * Loads the game's data as a chain of coroutines spread over several frames. awake starts the
 * sequence, which locates and reads the saved state first, then creates the model tables and
 * parses the static document section by section. Progress is visible outside through
 * loadingBarValue, isReady and myDelegate, which change in that order towards the end except that
 * the bar reaches 1 only just before the signal.
 */
#include "game/data/global_data_handler.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/files.h"
#include "engine/io/web_request.h"

namespace game {

namespace {

constexpr int kTargetFrameRate = 60;
constexpr float kNotificationDelaySeconds = 5.0f;

// A function-local static is built on first use, so the paths can be set at any point of start-up
// without depending on initialisation order.
std::optional<engine::io::Paths>& configuredPaths() {
    static std::optional<engine::io::Paths> s_paths;
    return s_paths;
}

bool isWebLocation(const std::string& location) {
    return location.find("://") != std::string::npos;
}

}  // namespace

void GlobalDataHandler::usePaths(engine::io::Paths paths) {
    configuredPaths() = std::move(paths);
}

const engine::io::Paths& GlobalDataHandler::paths() {
    if (!configuredPaths()) {
        // The default is stored on the first call without configured paths; a later usePaths still
        // replaces it.
        configuredPaths().emplace("assets");
    }
    return *configuredPaths();
}

void GlobalDataHandler::awake() {
    engine::Time::setTargetFrameRate(kTargetFrameRate);
    startRoutine(InitGlobalDataHandler());
    gameObject().setName("GlobalDataHandler");
}

engine::Routine GlobalDataHandler::InitGlobalDataHandler() {
    // This comes first because the existence check, the copy and the parse all take their file
    // from gameStatePath().
    setGameStatePath(paths().dataFile(gameStateFileName));
    engine::Log::info("Game state file: " + gameStatePath().string());
    // Saves cut short by a crash or a kill leave their temporaries; without this they pile up.
    if (const int removed = engine::io::removeAbandonedTemporaries(paths().dataDir()); removed > 0) {
        engine::Log::info("Removed " + std::to_string(removed) +
                          " temporary files of saves that did not finish");
    }
    gameStateTable = engine::io::makeHashtable();

    // The initial state is copied only when no save exists, so a player's progress is not
    // overwritten here.
    if (!engine::io::fileExists(gameStatePath())) {
        co_await CopyGameStateFileToPersistentData();
    }
    co_await ParseGameStateData();

    loadingBarValue = 0.5f;
    createModelTables();
    loadingBarValue = 0.75f;
    co_await ParseStaticData();

    co_await engine::NextFrame{};
    // Code that polls isReady can go on about 5 seconds before listeners of myDelegate are told;
    // the bar stays at 0.75 in between.
    isReady = true;
    co_await engine::WaitForSeconds{kNotificationDelaySeconds};
    loadingBarValue = 1.0f;
    myDelegate.emit();
}

engine::Routine GlobalDataHandler::CopyGameStateFileToPersistentData() {
    std::optional<std::string> bytes;
    // readContent fills bytes by reference across frames; this works because bytes lives in this
    // coroutine's frame, which lasts until the await ends.
    co_await readContent(paths().asset(gameStateFileName).string(), bytes);
    // Without the initial state there is nothing to copy; the parse then reports the missing file.
    if (bytes) {
        engine::io::writeText(gameStatePath(), *bytes);
    }
}

engine::Routine GlobalDataHandler::ParseGameStateData() {
    // A file that exists but gives no text is marked unreadable, which keeps it apart from a
    // missing file; the latter takes neither branch.
    if (std::optional<std::string> text = engine::io::readText(gameStatePath())) {
        parseGameState(*text);
    } else if (engine::io::fileExists(gameStatePath())) {
        markGameStateUnreadable();
    }
    co_return;
}

engine::Routine GlobalDataHandler::ParseStaticData() {
    co_await ReadStaticData(paths().asset(staticDataFileName).string());
}

engine::Routine GlobalDataHandler::ReadStaticData(std::string path) {
    std::optional<std::string> text;
    co_await readContent(std::move(path), text);
    // A failed read is passed on as empty text, leaving the reaction to readStaticDocument.
    const engine::io::Hashtable document = readStaticDocument(text.value_or(std::string()));
    // The lambdas refer to document in this frame, so each section has to be awaited here rather
    // than started and left running. Every section also ends with a frame's pause, so the five
    // spread over at least five frames.
    co_await parseSection([&] { ParseCarModels(staticSection(document, "Cars")); });
    co_await parseSection([&] { ParseWeaponModels(staticSection(document, "Weapons")); });
    co_await parseSection([&] { ParseLevelModel(staticSection(document, "Levels")); });
    co_await parseSection([&] { parsePlayerModel(staticSection(document, "Player")); });
    co_await parseSection([&] { parseMiscModel(staticSection(document, "Misc")); });
}

// The location is taken by value so that it survives the suspension, while content must be kept
// alive by the caller. On a failed request content stays as it was passed in.
engine::Routine GlobalDataHandler::readContent(std::string location, std::optional<std::string>& content) {
    if (!isWebLocation(location)) {
        // A local file is read at once, without waiting a frame.
        content = engine::io::readText(location);
        co_return;
    }
    engine::io::WebRequest request = engine::io::WebRequest::get(location);
    co_await engine::WaitUntil{[&request] { return request.isDone(); }};
    if (request.response().isError) {
        // The address itself stays out of the log; the web request logs a cleaned form of it.
        engine::Log::error("Could not fetch the game data file " +
                           std::filesystem::path(location).filename().string() + ": " +
                           request.response().errorText);
        co_return;
    }
    content = request.response().body;
}

engine::Routine GlobalDataHandler::parseSection(std::function<void()> work) {
    // An exception from the section leaves before the pause and reaches the awaiting coroutine.
    work();
    co_await engine::NextFrame{};
}

}  // namespace game
