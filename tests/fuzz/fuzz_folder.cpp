/*
 * Keeps one scratch folder per process and writes input files. The first call of scratchFolder()
 * makes the folder and registers its removal at exit; later calls return the stored path. A failed
 * mkdtemp or write aborts the process.
 */
#include "tests/fuzz/fuzz_folder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace fuzz {

namespace {

std::filesystem::path makeScratchFolder() {
    std::error_code error;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, error)) {
        base = std::filesystem::temp_directory_path();
    }
    std::string pattern = (base / "stillshot-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern then holds the real name, and
    // processes running side by side get separate folders.
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratchFolder(), ignored);
    });
    return pattern;
}

}  // namespace

const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path s_folder = makeScratchFolder();
    return s_folder;
}

void writeFile(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that could not be opened also leaves the stream failed, so one check covers both.
    if (!out) {
        std::perror(path.c_str());
        std::abort();
    }
}

void quietLog() {
    engine::Log::setConsoleEnabled(false);
}

}  // namespace fuzz
