/*
 * Fixes what a run starts from, both when recording and when replaying. beginRecording captures
 * the version, content hash, seed, host, data files and time; readPlayableReplay later tests a
 * file against this game, and restoreReplayStart puts the files and the time back. Both sides end
 * in fixClock with the same two recorded values, and fixClock changes the process-wide wall clock.
 */
#include "app/replay_setup.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>

#include <fmt/format.h>

#include "app/replay_host.h"
#include "engine/automation/content_hash.h"
#include "engine/automation/replay_codec.h"
#include "engine/core/clock.h"
#include "engine/io/files.h"

namespace {

engine::SystemTime fromMillis(std::int64_t millis) {
    return engine::SystemTime(
        std::chrono::duration_cast<engine::SystemTime::duration>(std::chrono::milliseconds(millis)));
}

// Replaces the current wall clock for everything that asks WallClock, so the real time must be
// read before this is called.
void fixClock(std::int64_t millis, std::int32_t offsetMinutes) {
    engine::WallClock::install(
        std::make_shared<engine::ManualWallClock>(fromMillis(millis), std::chrono::minutes(offsetMinutes)));
}

}  // namespace

std::uint64_t runContentHash(const engine::io::Paths& paths,
                             const std::vector<std::filesystem::path>& missionFolders) {
    std::uint64_t hash = engine::automation::contentHash(paths.assetDir());
    for (const std::filesystem::path& folder : missionFolders) {
        // Multiplying after each folder makes the order count, so the same folders listed
        // differently give another hash. The product wraps at 64 bits, which is well defined for
        // unsigned values. Without folders the hash is that of the installed content alone.
        hash = (hash ^ engine::automation::contentHash(folder)) * 1099511628211ull;
    }
    return hash;
}

// Fills in only the start of the run; the steps and outcomes are left for the caller to add.
engine::automation::Replay beginRecording(const engine::io::Paths& paths,
                                          const std::vector<std::filesystem::path>& missionFolders,
                                          std::uint64_t seed, std::string host, std::string hostArgument) {
    engine::automation::Replay replay;
    replay.gameVersion = STILLSHOT_VERSION;
    replay.contentHash = runContentHash(paths, missionFolders);
    replay.seed = seed;
    replay.host = std::move(host);
    replay.hostArgument = std::move(hostArgument);
    // Read once, so the time and its UTC offset belong to the same moment.
    const engine::SystemTime now = engine::WallClock::current().now();
    replay.wallClockMillis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    replay.utcOffsetMinutes = static_cast<std::int32_t>(engine::WallClock::current().utcOffset(now).count());
    for (const char* name : kReplayDataFiles) {
        // A file that does not exist or cannot be read is left out of the replay without an error.
        if (engine::io::fileExists(paths.dataDir() / name)) {
            if (std::optional<std::string> bytes = engine::io::readText(paths.dataDir() / name)) {
                replay.files.push_back({name, std::move(*bytes)});
            }
        }
    }
    // The clock is set from the stored milliseconds, not from now: a start at 10.1239 s is stored
    // as 10123 ms, and the recorded run must see 10.123 s as its replay will.
    fixClock(replay.wallClockMillis, replay.utcOffsetMinutes);
    return replay;
}

std::string replayRefusal(const engine::automation::Replay& replay, const engine::io::Paths& paths,
                          const std::vector<std::filesystem::path>& missionFolders) {
    // The version is compared first, so the content is hashed only when the versions agree.
    if (replay.gameVersion != STILLSHOT_VERSION) {
        return fmt::format("it was recorded with stillshot {}; this is stillshot {}", replay.gameVersion,
                           STILLSHOT_VERSION);
    }
    if (replay.contentHash != runContentHash(paths, missionFolders)) {
        return fmt::format("it was recorded with other content than {}", paths.assetDir().string());
    }
    return {};
}

// Files the replay lacks are not removed from dataDir, so it should start out empty. A failure
// partway leaves the files written so far and does not touch the clock.
bool restoreReplayStart(const engine::automation::Replay& replay, const std::filesystem::path& dataDir,
                        std::string& error) {
    for (const engine::automation::ReplayFile& file : replay.files) {
        // Only the game's own data files: a replay from elsewhere must not drop other files in the folder.
        if (std::find(std::begin(kReplayDataFiles), std::end(kReplayDataFiles), file.name) ==
            std::end(kReplayDataFiles)) {
            error = fmt::format("it holds a file the game does not keep ({})", file.name);
            return false;
        }
        if (!engine::io::writeText(dataDir / file.name, file.bytes)) {
            error = fmt::format("its file {} cannot be written to {}", file.name, dataDir.string());
            return false;
        }
    }
    fixClock(replay.wallClockMillis, replay.utcOffsetMinutes);
    return true;
}

std::string readPlayableReplay(const std::string& file, const engine::io::Paths& paths,
                               const std::vector<std::filesystem::path>& missionFolders,
                               engine::automation::Replay& replay) {
    engine::automation::ReplayReadResult read = engine::automation::readReplayFile(file);
    if (!read.replay) {
        return read.error;
    }
    if (std::string refusal = replayRefusal(*read.replay, paths, missionFolders); !refusal.empty()) {
        return refusal;
    }
    // ReplayHost::open takes any name but the bot's for the desktop host, so an unknown one has to
    // stop here.
    if (!ReplayHost::knows(read.replay->host)) {
        return fmt::format("it was made by a host this game does not know ({})", read.replay->host);
    }
    // The caller's replay changes only on success; each refusal above leaves it as it was.
    replay = std::move(*read.replay);
    return {};
}
