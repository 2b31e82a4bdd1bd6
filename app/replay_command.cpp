/*
 * Adds the replay command and carries out its undrawn form; without --headless the callback hands
 * over to runReplayViewer. The undrawn form checks that the replay fits this game, restores its
 * data files and calendar in a temporary folder, and sets up the recording host on a new engine.
 * It then steps the player to the end and compares the mission outcomes with the recorded ones.
 * The result is one line of JSON and an exit code.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/commands.h"
#include "app/custom_mission_setup.h"
#include "app/headless_run.h"
#include "app/replay_host.h"
#include "app/replay_setup.h"
#include "app/replay_viewer.h"
#include "app/temporary_data_dir.h"
#include "engine/automation/replay_codec.h"
#include "engine/automation/replay_player.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/sdk/sdk_settings.h"
#include "engine/sdk/services.h"
#include "engine/sdk/services_system.h"
#include "hosts/headless/mission_outcomes.h"

using engine::automation::Replay;
using engine::automation::ReplayOutcome;

namespace {

// Exit codes of the undrawn form besides 0: the missions ended differently, or the replay could
// not be played at all.
constexpr int kDiverged = 1;
constexpr int kUnreadable = 2;

int refuse(const std::string& file, const std::string& reason) {
    fmt::print(stderr, "stillshot replay: {} cannot be replayed: {}\n", file, reason);
    return kUnreadable;
}

// Makes one object per outcome, in the order the missions ended up in the list, with each figure
// as a key beside "mission". An empty list gives an empty array, not null, because list starts as
// json::array().
nlohmann::json outcomesJson(const std::vector<ReplayOutcome>& outcomes) {
    nlohmann::json list = nlohmann::json::array();
    for (const ReplayOutcome& outcome : outcomes) {
        nlohmann::json entry = {{"mission", outcome.label}};
        for (const auto& [name, value] : outcome.figures) {
            entry[name] = value;
        }
        list.push_back(std::move(entry));
    }
    return list;
}

}  // namespace

void addReplayCommand(CLI::App& app, const CommonOptions& options) {
    CLI::App* replay = app.add_subcommand(
        "replay",
        "Play a recorded run back: in the window with a seek bar, pause and speeds, or with --headless "
        "without drawing, checking that every mission ends as it did");
    // The callback runs after this function returns, so the parsed values live in shared pointers
    // that it copies.
    auto file = std::make_shared<std::string>();
    auto headless = std::make_shared<bool>(false);
    auto viewer = std::make_shared<ViewerOptions>();
    replay->add_option("FILE", *file, "The replay file")->required()->type_name("FILE");
    replay->add_flag("--headless", *headless,
                     "Play without drawing; exit 0 when every mission ends as recorded, 1 when one does not");
    replay->add_option("--at", viewer->startSeconds, "Begin playback this many seconds into the run")
        ->check(CLI::NonNegativeNumber)
        ->type_name("SECONDS");
    replay
        ->add_option(
            "--screenshot", viewer->screenshot,
            "Write the viewer's picture at the start (paused, in a hidden window) to this PNG and end")
        ->type_name("OUT.png");
    // --at and --screenshot reach only the viewer. A code other than 0 leaves through
    // CLI::RuntimeError, which carries it as the exit code.
    replay->callback([&options, file, headless, viewer] {
        const int code =
            *headless ? runHeadlessReplay(options, *file) : runReplayViewer(options, *file, *viewer);
        if (code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}

int runHeadlessReplay(const CommonOptions& options, const std::string& file) {
    // The missions folders of the player's own data folder, as a run of the game there would read them.
    const std::vector<std::filesystem::path> missionFolders = customMissionFolders(options, options.paths());
    Replay replay;
    if (std::string refusal = readPlayableReplay(file, options.paths(), missionFolders, replay);
        !refusal.empty()) {
        return refuse(file, refusal);
    }
    // The run plays on a temporary folder, so the replay's data files do not overwrite the
    // player's own.
    TemporaryDataDir data("stillshot-replay");
    engine::io::Paths paths(options.assetDir, data.path());
    std::string error;
    if (data.path().empty() || !paths.ensureDataDir()) {
        return refuse(file, "there is no data folder to play it in");
    }
    if (!restoreReplayStart(replay, data.path(), error)) {
        return refuse(file, error);
    }
    // The replay's seed replaces any from the command line; with another seed the run could not be
    // expected to repeat.
    CommonOptions seeded = options;
    seeded.seed = replay.seed;
    prepareHeadlessRun(seeded, paths);

    // No return lies between here and the call that turns the console back on. A failed
    // ReplayHost::open only leaves its reason in error, so the shutdown below still happens before
    // the refusal.
    engine::Log::setConsoleEnabled(false);
    std::vector<ReplayOutcome> replayed;
    std::size_t frames = 0;
    const bool services = replay.host == ReplayHost::kDesktop;
    {
        // This scope destroys the player, the host and the engine, in that order, before
        // Services::shutdown. What is needed afterwards is kept in replayed and frames, since the
        // outcomes belong to a system inside the engine.
        engine::Engine engine;
        engine::content::installContent(engine, paths.assetDir());
        installCustomMissions(engine, paths, missionFolders);
        if (services) {
            engine::sdk::Services::configure(
                paths, engine::sdk::SdkSettings::load(paths.assetDir() / "settings.json"));
            engine.addSystem(std::make_unique<engine::sdk::ServicesSystem>());
        }
        // There is no window here, so the overlay is nullptr and a desktop host makes its own.
        std::unique_ptr<ReplayHost> host = ReplayHost::open(engine, replay, paths, nullptr, error);
        if (host != nullptr) {
            engine::automation::ReplayPlayer player(engine, replay);
            while (!player.finished()) {
                player.step();
            }
            frames = player.frame();
            replayed = host->outcomes().outcomes();
        }
    }
    if (services) {
        engine::sdk::Services::shutdown();
    }
    engine::Log::setConsoleEnabled(true);
    if (!error.empty()) {
        return refuse(file, error);
    }

    // The lists must agree in length and order as well as in content: a mission that is missing or
    // ends out of turn counts as diverged. Two empty lists count as the same.
    const bool same = replayed == replay.outcomes;
    const nlohmann::json line = {{"replay", file},
                                 {"frames", frames},
                                 {"outcome", same ? "as recorded" : "diverged"},
                                 {"recorded", outcomesJson(replay.outcomes)},
                                 {"replayed", outcomesJson(replayed)}};
    // The replace handler puts a replacement character where text, such as the file name, is not
    // valid UTF-8; the default handler would throw.
    fmt::print("{}\n", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    return same ? 0 : kDiverged;
}
