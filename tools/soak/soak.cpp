// soak [MISSIONS] [--seed N]: plays the playable missions one after another in one process, as the bot
// plays them, and reports the resident memory along the way. Resident memory may grow by less than
// 5 % from the end of the first round over every mission (when each scene and template has been read
// once) to the end; a build with the leak sanitizer also reports any leak when the process ends.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/automation/driver.h"
#include "engine/content/component_registry.h"
#include "engine/content/content_setup.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/setup/engine_setup.h"
#include "game/setup/game_setup.h"
#include "hosts/headless/boot_commands.h"
#include "hosts/headless/bot.h"
#include "hosts/headless/script_runner.h"

namespace fs = std::filesystem;

namespace {

constexpr double kAllowedGrowth = 0.05;

// Resident memory after the allocator hands back the free memory it keeps: a large buffer freed a moment
// ago would otherwise count some samples and not others.
double residentMegabytes() {
    ::malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

/// The missions that have a scene, in name order.
std::vector<std::string> playableMissions(const fs::path& assets) {
    std::vector<std::string> missions;
    for (const fs::directory_entry& entry : fs::directory_iterator(assets / "scenes")) {
        const std::string name = entry.path().filename().string();
        constexpr std::string_view kSuffix = ".scene.json";
        if (name.ends_with(kSuffix) && name.find("Missions-") != std::string::npos) {
            missions.push_back(name.substr(0, name.size() - kSuffix.size()));
        }
    }
    std::sort(missions.begin(), missions.end());
    return missions;
}

}  // namespace

int main(int argc, char** argv) {
    int count = 300;
    std::uint64_t seed = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string_view::npos) {
            count = std::atoi(argv[i]);
        } else {
            std::fprintf(stderr, "usage: soak [MISSIONS] [--seed N]\n");
            return 2;
        }
    }
    const fs::path assets = STILLSHOT_ASSETS;
    std::string pattern = (fs::temp_directory_path() / "stillshot-soak-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::fprintf(stderr, "soak: cannot make a data folder\n");
        return 1;
    }
    const engine::io::Paths paths(assets, pattern);
    const std::vector<std::string> missions = playableMissions(assets);
    if (missions.empty()) {
        std::fprintf(stderr, "soak: no mission has a scene\n");
        return 1;
    }

    engine::io::Preferences::shared().open(paths.dataDir());
    engine::Random::seed(seed);
    engine::registerEngineComponents(engine::content::ComponentRegistry::instance());
    game::registerGameComponents(engine::content::ComponentRegistry::instance());
    engine::Log::setConsoleEnabled(false);

    int code = 0;
    {
        engine::Engine engine;
        engine::automation::Driver driver(engine, 1.0f / 60.0f);
        std::string failure;
        hosts::ScriptRunner runner(driver, [&failure](const nlohmann::json& line) {
            if (line.value("event", "") == "failure" && failure.empty()) {
                failure = line.value("message", "");
            }
        });
        hosts::addBootCommands(runner, paths);
        engine::content::installContent(engine, paths.assetDir());
        if (runner.run("consent yes\nboot\n") != 0) {
            fmt::print(stderr, "soak: the game did not boot: {}\n", failure);
            return 1;
        }
        const double booted = residentMegabytes();
        double afterFirstRound = booted;
        int won = 0;
        fmt::print("soak: {} missions over {} scenes; resident memory after boot {:.1f} MiB\n", count,
                   missions.size(), booted);
        for (int i = 0; i < count; ++i) {
            const std::string& mission = missions[static_cast<std::size_t>(i) % missions.size()];
            try {
                won += hosts::Bot(driver).play(mission).won ? 1 : 0;
            } catch (const std::exception& e) {
                // The bot's own errors and the driver's, such as a tap that lands on nothing.
                fmt::print(stderr,
                           "soak: mission {} ({}) stopped the bot: {}; the data folder is kept in {}\n",
                           i + 1, mission, e.what(), paths.dataDir().string());
                return 1;
            }
            if (i + 1 == static_cast<int>(missions.size())) {
                afterFirstRound = residentMegabytes();
            }
            if ((i + 1) % 50 == 0) {
                fmt::print("soak: {} missions, resident memory {:.1f} MiB\n", i + 1, residentMegabytes());
                std::fflush(stdout);
            }
        }
        const double end = residentMegabytes();
        const double growth = (end - afterFirstRound) / afterFirstRound;
        fmt::print(
            "soak: {} missions ({} won); resident memory {:.1f} MiB after boot, {:.1f} MiB after the first "
            "round of {}, {:.1f} MiB at the end: {:+.2f} % from the first round\n",
            count, won, booted, afterFirstRound, missions.size(), end, 100.0 * growth);
        if (growth >= kAllowedGrowth) {
            fmt::print(stderr, "soak: resident memory grew by {:.2f} %, more than {:.0f} %\n", 100.0 * growth,
                       100.0 * kAllowedGrowth);
            code = 1;
        }
    }
    std::error_code ignored;
    fs::remove_all(paths.dataDir(), ignored);
    return code;
}
