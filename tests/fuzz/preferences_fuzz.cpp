// The stored preferences on any file: the store opens it or keeps it aside as unreadable, answers
// every key it holds, and what it saves opens again to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/plist_codec.h"
#include "engine/io/preferences.h"
#include "tests/fuzz/fuzz_folder.h"

using engine::io::Hashtable;
using engine::io::PlistCodec;
using engine::io::PlistValue;
using engine::io::Preferences;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool s_quiet = (fuzz::quietLog(), true);
    (void)s_quiet;
    const std::filesystem::path folder = fuzz::scratchFolder() / "preferences";
    std::filesystem::remove_all(folder);
    fuzz::writeFile(folder / Preferences::kFileName, fuzz::text(data, size));

    Preferences preferences;
    if (!preferences.open(folder)) {
        if (!std::filesystem::exists(folder / "preferences.plist.broken")) {
            std::abort();
        }
        return 0;
    }
    Hashtable held;
    PlistCodec::parse(fuzz::text(data, size), held);
    for (const auto& [key, value] : *held) {
        if (!preferences.hasKey(key)) {
            std::abort();
        }
        preferences.getInt(key);
        preferences.getFloat(key);
        preferences.getString(key);
    }
    // A change rewrites the whole file; the file then opens to the same values and the change.
    preferences.setInt("music", 0);
    Preferences reopened;
    Hashtable saved;
    if (!reopened.open(folder) || !PlistCodec::parseFile(folder / Preferences::kFileName, saved) ||
        reopened.getInt("music", 1) != 0) {
        std::abort();
    }
    held->insert_or_assign("music", PlistValue(std::int32_t{0}));
    const std::string written = [&] {
        std::string text;
        PlistCodec::write(saved, text);
        return text;
    }();
    if (!(PlistValue(held) == PlistValue(saved)) && written.find("nan") == std::string::npos) {
        std::abort();
    }
    return 0;
}
