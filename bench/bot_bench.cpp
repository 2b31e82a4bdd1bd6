// The bot playing each mission of the build order, as a whole process: `stillshot bot --mission KEY`
// started, played through and ended, five times. times_real_time is the game time the mission took
// over the wall time the whole process took, start-up, boot to the menu and the way back to it
// included, in the median of the five runs.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_setup.h"

extern char** environ;

namespace {

std::vector<std::string> missions() {
    std::vector<std::string> order;
    std::string error;
    engine::content::readBuildOrder(STILLSHOT_ASSETS, order, error);
    return order.size() > 2 ? std::vector<std::string>(order.begin() + 2, order.end())
                            : std::vector<std::string>{};
}

// Runs the bot on a mission; its report line, or empty when it could not be run.
std::string playMission(const std::string& mission) {
    int out[2];
    if (::pipe(out) != 0) {
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {STILLSHOT_BINARY, "bot", "--mission", mission,
                                     "--seed",         "1",   "--assets",  STILLSHOT_ASSETS};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, STILLSHOT_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t got; spawned == 0 && (got = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return {};
    }
    return report;
}

void BM_BotPlaysMission(benchmark::State& state) {
    const std::vector<std::string> all = missions();
    if (static_cast<std::size_t>(state.range(0)) >= all.size()) {
        state.SkipWithError("no such mission in the build order");
        return;
    }
    const std::string& mission = all[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(mission);
    double gameSeconds = 0.0;
    std::vector<double> speeds;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::string report = playMission(mission);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const nlohmann::json line = nlohmann::json::parse(report, nullptr, false);
        if (line.is_discarded() || !line.contains("gameSeconds")) {
            state.SkipWithError("the bot did not report on the mission");
            return;
        }
        state.SetIterationTime(wall);
        gameSeconds = line["gameSeconds"].get<double>();
        speeds.push_back(gameSeconds / wall);
    }
    // The median run: one run slowed by the rest of a shared machine does not speak for the mission.
    std::sort(speeds.begin(), speeds.end());
    state.counters["game_seconds"] = gameSeconds;
    state.counters["times_real_time"] = speeds.empty() ? 0.0 : speeds[speeds.size() / 2];
}

}  // namespace

BENCHMARK(BM_BotPlaysMission)
    ->DenseRange(0, static_cast<int>(missions().size()) - 1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
