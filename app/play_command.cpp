/*
 * Runs the game in a window, from checking the request to writing an optional replay. The cheap
 * checks of the asset folder, the mission key and the display come first, so a bad request ends
 * with a message and no window. Then the session is opened, custom missions are installed, and the
 * content decides the way in: a full game gets a recorder and boots through its intro scene, while
 * other content has one scene loaded directly. The host's loop runs last, and the replay is
 * written after it returns.
 */
#include <filesystem>
#include <memory>
#include <system_error>

#include <fmt/format.h>

#include "app/commands.h"
#include "app/count_validator.h"
#include "app/custom_mission_setup.h"
#include "app/display_check.h"
#include "app/mission_check.h"
#include "app/replay_host.h"
#include "app/replay_setup.h"
#include "engine/automation/input_recorder.h"
#include "engine/automation/replay_codec.h"
#include "engine/automation/run_clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "hosts/desktop/desktop_session.h"
#include "hosts/desktop/desktop_settings.h"
#include "hosts/desktop/game_boot.h"
#include "hosts/headless/mission_outcomes.h"

namespace {

// Used for a mission that cannot be entered; the other failures of runPlay return 1.
constexpr int kUsageError = 2;

/// What `play` was asked for beyond the common options.
struct PlayOptions {
    std::string mission;
    int frames = 0;
    std::string record;
};

// One static object lives until the program ends, so the references CLI11 holds stay valid. It
// also lets runPlay read these values when called without the play command, in which case the
// defaults apply.
PlayOptions& playOptions() {
    static PlayOptions options;
    return options;
}

}  // namespace

void addPlayCommand(CLI::App& app, const CommonOptions& options) {
    CLI::App* play = app.add_subcommand("play", "Play the game in a window (the default command)");
    play->add_option("--mission", playOptions().mission,
                     "Go straight into a mission's scene, by its level key")
        ->type_name("KEY");
    play->add_option("--frames", playOptions().frames, "Close the window after this many frames (0: never)")
        ->check(countAtLeast(0))
        ->type_name("N");
    play->add_option("--record", playOptions().record,
                     "Write a replay of the session to this file when it ends")
        ->type_name("FILE");
    // The list of controls comes from the default settings, not from what a player may have
    // stored.
    play->footer(hosts::desktop::DesktopSettings::defaults().controlsText());
    play->callback([&options] {
        // A failure is thrown so that parsing ends with this code; on 0 the callback simply
        // returns.
        if (int code = runPlay(options); code != 0) {
            throw CLI::RuntimeError(code);
        }
    });
}

int runPlay(const CommonOptions& options) {
    const engine::io::Paths paths = options.paths();
    std::error_code error;
    // Uses the form that reports errors through a code, so a path that cannot be examined counts
    // as not found instead of throwing.
    if (!std::filesystem::is_directory(paths.assetDir(), error)) {
        engine::Log::error(fmt::format("Asset folder not found: {}", paths.assetDir().string()));
        return 1;
    }
    const std::string& mission = playOptions().mission;
    // A key named in a custom data file skips the refusal check, since that check knows only the
    // installed content and would turn the key away.
    if (!mission.empty() && !customMissionListed(customMissionFolders(options, paths), mission)) {
        if (std::string refusal = missionRefusal(paths, mission); !refusal.empty()) {
            fmt::print(stderr, "stillshot play: {}\n", refusal);
            return kUsageError;
        }
    }
    if (std::string problem; !displayAvailable(problem)) {
        fmt::print(stderr,
                   "stillshot play: {}. Play on a desktop, or under xvfb-run; `stillshot screenshot` and "
                   "`stillshot render-bench` draw without a display.\n",
                   problem);
        return 1;
    }
    if (!paths.ensureDataDir()) {
        return 1;
    }
    fmt::print("Asset folder: {}\nData folder: {}\n", paths.assetDir().string(), paths.dataDir().string());

    hosts::desktop::SessionOptions session(paths);
    // Passed on as an optional, so a run without --seed leaves the choice to the session.
    session.seed = options.seed;
    std::string problem;
    std::unique_ptr<hosts::desktop::DesktopSession> desktop =
        hosts::desktop::DesktopSession::open(session, problem);
    if (desktop == nullptr) {
        fmt::print(stderr, "{}\n", problem);
        return 1;
    }
    fmt::print("Drawing with {}\n", desktop->description());
    engine::Engine& engine = desktop->engine();
    // Has to come after the engine exists and before the game boots, so the custom missions are in
    // place when it starts.
    installCustomMissions(engine, paths, customMissionFolders(options, paths));
    engine::automation::InputRecorder* recorder = nullptr;
    hosts::MissionOutcomes* outcomes = nullptr;
    // Every game session is recorded, so the end screen can keep the mission as a replay; --record also
    // writes the whole session when the window closes.
    if (hosts::desktop::GameBoot::canBoot(engine, paths.assetDir())) {
        // Takes the seed actually in use, not the option, which may be unset; otherwise the replay
        // would not know what the random numbers started from.
        engine::automation::Replay start =
            beginRecording(paths, customMissionFolders(options, paths), engine::Random::currentSeed(),
                           ReplayHost::kDesktop, mission);
        // The clock reads its two values out of the recording's start, so it must be made before
        // that object is moved into the recorder below.
        engine.addSystem(
            std::make_unique<engine::automation::RunClock>(start.wallClockMillis, start.utcOffsetMinutes));
        recorder = &static_cast<engine::automation::InputRecorder&>(
            engine.addSystem(std::make_unique<engine::automation::InputRecorder>(std::move(start))));
        outcomes = &static_cast<hosts::MissionOutcomes&>(
            engine.addSystem(std::make_unique<hosts::MissionOutcomes>()));
        recorder->setSaveFolder(paths.dataDir() / "replays");
        // The engine owns the outcomes object, and the function holds only a plain pointer to it,
        // so it must not be called once the engine is gone.
        recorder->setOutcomeSource([outcomes] { return outcomes->outcomes(); });
    }
    if (hosts::desktop::GameBoot::canBoot(engine, paths.assetDir())) {
        auto boot = std::make_unique<hosts::desktop::GameBoot>(paths, mission);
        // The reference is taken before ownership moves to the engine. The object itself stays
        // where it is on the heap, so the reference remains usable for start().
        hosts::desktop::GameBoot& started = *boot;
        engine.addSystem(std::move(boot));
        fmt::print("Starting the game from {}{}.\n", hosts::desktop::GameBoot::kIntroScene,
                   mission.empty() ? "" : fmt::format(", then the mission {} from the main menu", mission));
        // Called once the boot is one of the engine's systems; false means the intro scene could
        // not be loaded, and the run ends before the loop.
        if (!started.start(engine)) {
            fmt::print(stderr, "The scene {} cannot be loaded; the log names its problems\n",
                       hosts::desktop::GameBoot::kIntroScene);
            return 1;
        }
    } else {
        // Test content and partial installs have no start-up of their own: their scene is shown as it is.
        const std::string scene = mission.empty() ? hosts::desktop::GameBoot::kIntroScene : mission;
        fmt::print(
            "This content cannot start the game (its build order does not begin with {} or it has no "
            "StaticData.plist); loading the scene {} directly.\n",
            hosts::desktop::GameBoot::kIntroScene, scene);
        if (!desktop->loadScene(scene, problem)) {
            fmt::print(stderr, "{}\n", problem);
            return 1;
        }
    }
    // Without --fixed-dt the host's own timing is left untouched.
    if (options.fixedDt) {
        desktop->host().setFixedStep(static_cast<float>(*options.fixedDt));
    }
    // A frame count of 0, the default, sets no limit, so the loop lasts until the window is
    // closed.
    desktop->host().run(playOptions().frames);
    // The recorder is null for content that cannot start the game. When it is set, outcomes was
    // set with it, so one check covers both.
    if (recorder != nullptr && !playOptions().record.empty()) {
        // The outcomes are copied in only now, after the loop, so missions finished late in the
        // session are included in the file.
        recorder->replay().outcomes = outcomes->outcomes();
        if (!engine::automation::writeReplayFile(playOptions().record, recorder->replay())) {
            fmt::print(stderr, "stillshot play: the replay cannot be written to {}\n", playOptions().record);
            return 1;
        }
        fmt::print("Replay written to {}\n", playOptions().record);
    }
    return 0;
}
