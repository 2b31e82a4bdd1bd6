// The game in a browser page: the desktop session on the page's canvas (WebGL 2, touch, the mixer on
// Web Audio), the content packed under /assets and the saved game in the browser's IndexedDB under
// /data. The page mounts and fills /data before main runs (pre.js); every file the game replaces is
// copied back to IndexedDB at once. The browser runs the frames: main returns once the game has started.
#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/io/write_flush.h"
#include "engine/sdk/browser.h"
#include "engine/sdk/services.h"
#include "game/progression/device_memory.h"
#include "hosts/desktop/desktop_session.h"
#include "hosts/desktop/game_boot.h"
#include "hosts/web/page_bridge.h"

namespace {

std::unique_ptr<hosts::desktop::DesktopSession>& session() {
    static std::unique_ptr<hosts::desktop::DesktopSession> s_session;
    return s_session;
}

void runFrame() {
    if (!session()->host().runFrame()) {
        emscripten_cancel_main_loop();
    }
}

// The page hands its address's query on as arguments: "--mission KEY" goes straight into a mission
// from the main menu and "--seed N" fixes the random numbers (for tests and measurements).
struct PageOptions {
    std::string mission;
    std::optional<std::uint64_t> seed;
};

PageOptions readArguments(int argc, char** argv) {
    PageOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name == "--mission") {
            options.mission = argv[i + 1];
        } else if (name == "--seed") {
            const std::string_view text = argv[i + 1];
            std::uint64_t seed = 0;
            if (auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
                error == std::errc{} && end == text.data() + text.size()) {
                options.seed = seed;
            } else {
                engine::Log::warning(
                    fmt::format("The seed \"{}\" is not a whole number; a random one is used", text));
            }
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const PageOptions page = readArguments(argc, argv);
    const engine::io::Paths paths("/assets", "/data");
    engine::io::setWriteFlush([](const std::filesystem::path&) { EM_ASM({ Module.stillshotPersist(); }); });
    // The graphics quality follows the device's memory, which Chromium-based browsers tell in gigabytes;
    // where the browser tells nothing, the lighter settings stay.
    game::DeviceMemory::setSource([] {
        return game::DeviceMemory{EM_ASM_INT({ return Math.round((navigator.deviceMemory || 0) * 1024); }),
                                  0};
    });

    hosts::desktop::SessionOptions options(paths);
    options.seed = page.seed;
    options.window.size = {EM_ASM_INT({ return window.innerWidth; }),
                           EM_ASM_INT({ return window.innerHeight; })};
    std::string problem;
    session() = hosts::desktop::DesktopSession::open(options, problem);
    if (session() == nullptr) {
        engine::Log::error(problem);
        EM_ASM({ Module.stillshotFailed(UTF8ToString($0)); }, problem.c_str());
        return 1;
    }
    engine::Log::info(fmt::format("Drawing with {}", session()->description()));
    // Pages the game links to (the privacy policy) open in a new tab; the tap that asked for one lets the
    // browser open it.
    engine::sdk::Services::browser().setOpener([](const std::string& url) {
        EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
        return true;
    });
    engine::Engine& engine = session()->engine();
    auto boot = std::make_unique<hosts::desktop::GameBoot>(paths, page.mission);
    hosts::desktop::GameBoot& started = *boot;
    engine.addSystem(std::move(boot));
    if (!started.start(engine)) {
        problem = fmt::format("The scene {} cannot be loaded", hosts::desktop::GameBoot::kIntroScene);
        EM_ASM({ Module.stillshotFailed(UTF8ToString($0)); }, problem.c_str());
        return 1;
    }
    hosts::web::connectPage(engine);
    EM_ASM({ Module.stillshotStarted(); });
    emscripten_set_main_loop(&runFrame, 0, false);
    return 0;
}
