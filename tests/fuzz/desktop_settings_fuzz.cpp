// The desktop controls file on any bytes: it is read or refused with a reason, and settings it reads
// are written and read back to the same settings.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/desktop/desktop_settings.h"
#include "tests/fuzz/fuzz_folder.h"

using hosts::desktop::DesktopSettings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_quiet = (fuzz::quietLog(), true);
    (void)s_quiet;
    DesktopSettings settings;
    std::string error;
    if (!DesktopSettings::parse(fuzz::text(data, size), settings, error)) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    const std::string written = settings.toJson();
    DesktopSettings again;
    if (!DesktopSettings::parse(written, again, error) || again.toJson() != written) {
        std::fprintf(stderr, "the settings do not read back: %s\n%s\n", error.c_str(), written.c_str());
        std::abort();
    }
    settings.controlsText();
    return 0;
}
