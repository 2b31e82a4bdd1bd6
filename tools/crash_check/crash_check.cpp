// crash_check [KILLS] [--seed N] [--folder DIR]: kills the game's save loop at random moments and checks
// what a player would find at the next start.
//
// Each round forks a saver that reads the data folder as the game does and then saves without pause:
// the money in the saved state and a counter in the stored preferences go up by one at each save, and
// a filler of random length changes the files' sizes so that the kills land in writes of every length.
// After a random delay the saver gets SIGKILL. Then every state and preference file must parse and
// hold the last value the saver reported as saved or the one it was saving, nothing may have been set
// aside as unreadable, and the game's data start-up must run on the folder without an error, read
// those values and leave no temporary file behind.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/plist_codec.h"
#include "engine/io/preferences.h"
#include "game/data/game_data_store.h"
#include "game/data/global_data_handler.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kCounterKey = "crashCheckCount";
constexpr std::string_view kFillerKey = "crashCheckFiller";
constexpr int kMaxFiller = 24 * 1024;
// Kills land from the saver's first instruction to well into its loop.
constexpr int kMaxDelayMicroseconds = 25'000;

/// What the saver reports after each save that returned: which file, and the value now in it.
struct Saved {
    char file = 0;  ///< 'S' the saved state, 'P' the preferences
    std::int32_t value = 0;
};

struct Values {
    std::int32_t state = 0;
    std::int32_t preferences = 0;
};

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "crash_check: %s\n", why.c_str());
    std::exit(1);
}

fs::path statePath(const fs::path& folder) {
    return folder / game::GameDataStore::gameStateFileName;
}

/// The saver's loop, in the child; never returns.
[[noreturn]] void runSaver(const fs::path& folder, int report, std::uint64_t seed) {
    engine::Log::setConsoleEnabled(false);
    std::mt19937_64 random(seed);
    game::GameDataStore store;
    store.setGameStatePath(statePath(folder));
    store.parseGameState(engine::io::readText(statePath(folder)).value_or(""));
    engine::io::Preferences preferences(folder);
    std::int32_t state = store.GetCurrentMoney();
    std::int32_t counter = preferences.getInt(kCounterKey);
    for (;;) {
        const std::string filler(std::uniform_int_distribution<int>(0, kMaxFiller)(random), 'f');
        (*store.gameStateTable)[std::string(kFillerKey)] = engine::io::PlistValue(filler);
        store.SetCurrentMoney(++state);
        if (store.SaveGameState()) {
            const Saved saved{'S', state};
            (void)!::write(report, &saved, sizeof saved);
        }
        preferences.setString(kFillerKey, filler.substr(0, filler.size() / 4));
        preferences.setInt(kCounterKey, ++counter);
        const Saved saved{'P', counter};
        (void)!::write(report, &saved, sizeof saved);
    }
}

int countTemporaries(const fs::path& folder) {
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.front() == '.' && name.ends_with(".tmp")) {
            ++count;
        }
    }
    return count;
}

/// The values in the files, read straight with the codec; fails when either does not parse.
Values readFiles(const fs::path& folder) {
    engine::io::Hashtable state;
    engine::io::Hashtable preferences;
    if (!engine::io::PlistCodec::parseFile(statePath(folder), state)) {
        fail("the saved state does not parse after a kill");
    }
    if (!engine::io::PlistCodec::parseFile(folder / engine::io::Preferences::kFileName, preferences)) {
        fail("the preferences do not parse after a kill");
    }
    const auto number = [](const engine::io::Hashtable& table, std::string_view key) {
        const auto found = table->find(key);
        const std::int32_t* value = found == table->end() ? nullptr : found->second.get<std::int32_t>();
        if (value == nullptr) {
            fail(fmt::format("{} is missing after a kill", key));
        }
        return *value;
    };
    return {number(state, "money"), number(preferences, kCounterKey)};
}

/// Starts the game's data on the folder as the game does at start-up and returns what it read; fails
/// on any error it logs.
Values boot(const fs::path& assets, const fs::path& folder) {
    engine::LogCapture log;
    engine::Log::setConsoleEnabled(false);
    Values values;
    {
        engine::Engine engine;
        engine::io::Preferences::shared().open(folder);
        game::GlobalDataHandler::usePaths(engine::io::Paths(assets, folder));
        game::GlobalDataHandler* data = game::GlobalDataHandler::Instance();
        for (int frame = 0; frame < 100 && !data->isReady; ++frame) {
            engine.frame(1.0f / 60.0f);
        }
        if (!data->isReady) {
            fail("the game's data did not finish loading");
        }
        values = {data->GetCurrentMoney(), engine::io::Preferences::shared().getInt(kCounterKey)};
    }
    for (const engine::LogLine& line : log.lines()) {
        if (line.level >= engine::LogLevel::Error) {
            fail("the start-up logged an error: " + line.text);
        }
    }
    return values;
}

void checkValue(const char* what, std::int32_t found, std::int32_t saved) {
    if (found != saved && found != saved + 1) {
        fail(fmt::format("{} holds {} after a kill; the last save reported {} and the next one was under way",
                         what, found, saved));
    }
}

}  // namespace

int main(int argc, char** argv) {
    int kills = 100;
    std::uint64_t seed = std::random_device{}();
    std::optional<fs::path> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--folder" && i + 1 < argc) {
            given = argv[++i];
        } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string_view::npos) {
            kills = std::atoi(argv[i]);
        } else {
            std::fprintf(stderr, "usage: crash_check [KILLS] [--seed N] [--folder DIR]\n");
            return 2;
        }
    }
    const fs::path assets = STILLSHOT_ASSETS;
    std::string pattern = (given.value_or(fs::temp_directory_path()) / "stillshot-crash-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        fail("cannot make a data folder under " + pattern);
    }
    const fs::path folder = pattern;
    std::mt19937_64 random(seed);
    fmt::print("crash_check: {} kills in {}, seed {}\n", kills, folder.string(), seed);

    // A first start copies the initial state; a first preference gives the preferences file.
    boot(assets, folder);
    engine::io::Preferences(folder).setInt(kCounterKey, 0);
    Values before = readFiles(folder);

    int midSave = 0;
    int newer = 0;
    long reported = 0;
    const auto started = std::chrono::steady_clock::now();
    for (int round = 0; round < kills; ++round) {
        int report[2];
        if (::pipe2(report, O_CLOEXEC) != 0) {
            fail("cannot make a pipe");
        }
        const pid_t saver = ::fork();
        if (saver < 0) {
            fail("cannot fork the saver");
        }
        if (saver == 0) {
            ::close(report[0]);
            runSaver(folder, report[1], random());
        }
        ::close(report[1]);
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, kMaxDelayMicroseconds)(random)));
        ::kill(saver, SIGKILL);
        int status = 0;
        ::waitpid(saver, &status, 0);
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
            fail("the saver stopped before it was killed");
        }
        Values saved = before;
        Saved one;
        while (::read(report[0], &one, sizeof one) == static_cast<ssize_t>(sizeof one)) {
            (one.file == 'S' ? saved.state : saved.preferences) = one.value;
            ++reported;
        }
        ::close(report[0]);

        midSave += countTemporaries(folder) > 0 ? 1 : 0;
        const Values found = readFiles(folder);
        checkValue("the saved state", found.state, saved.state);
        checkValue("the preferences", found.preferences, saved.preferences);
        newer += (found.state != saved.state || found.preferences != saved.preferences) ? 1 : 0;
        for (const char* name : {"GameStateData.plist.broken", "preferences.plist.broken"}) {
            if (fs::exists(folder / name)) {
                fail(fmt::format("a kill left a file the game set aside as unreadable: {}", name));
            }
        }
        const Values booted = boot(assets, folder);
        if (booted.state != found.state || booted.preferences != found.preferences) {
            fail("the start-up read other values than the files hold");
        }
        if (const int left = countTemporaries(folder); left > 0) {
            fail(fmt::format("{} temporary files are left after the start-up", left));
        }
        before = found;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    fmt::print(
        "crash_check: {} kills, no lost or corrupt file; {} saves reported; {} kills left a save's temporary "
        "file, which the next start removed; {} found the save under way already in place; {:.1f} s\n",
        kills, reported, midSave, newer, seconds);
    fs::remove_all(folder);
    return 0;
}
