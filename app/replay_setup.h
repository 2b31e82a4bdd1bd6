#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/automation/replay.h"
#include "engine/io/paths.h"

/// The data files a replay keeps as they were when its run began.
inline constexpr const char* kReplayDataFiles[] = {"GameStateData.plist", "preferences.plist"};

/// What a run that records begins with: this game's version, the content's hash, the seed, the host and
/// its argument, the data files as they are now and the calendar, which it fixes for the run (a clock
/// that moves with the run's own time, from now to the millisecond) so the replay sees the same dates.
engine::automation::Replay beginRecording(const engine::io::Paths& paths,
                                          const std::vector<std::filesystem::path>& missionFolders,
                                          std::uint64_t seed, std::string host, std::string hostArgument);

/// The hash of the content a run plays: the installed content and the missions folders, in order.
std::uint64_t runContentHash(const engine::io::Paths& paths,
                             const std::vector<std::filesystem::path>& missionFolders);

/// Why this game cannot replay the run: another version or other content; empty when it can.
std::string replayRefusal(const engine::automation::Replay& replay, const engine::io::Paths& paths,
                          const std::vector<std::filesystem::path>& missionFolders);

/// Puts the replay's data files into the data folder and fixes the calendar where the run began.
/// False, with the reason, when a file cannot be written.
bool restoreReplayStart(const engine::automation::Replay& replay, const std::filesystem::path& dataDir,
                        std::string& error);

/// Reads a replay file this game can play with the content of `paths`; the reason why not when it
/// cannot (unreadable, damaged, another version or content, an unknown host), else empty.
std::string readPlayableReplay(const std::string& file, const engine::io::Paths& paths,
                               const std::vector<std::filesystem::path>& missionFolders,
                               engine::automation::Replay& replay);
