/*
 * Finds the machine's memory sizes in megabytes by reading text files the Linux kernel exposes. A
 * source installed through setSource takes over completely; otherwise each call to current() reads
 * the files again, as nothing is cached. A file that is missing or does not parse leaves its size
 * at 0.
 */
#include "game/progression/device_memory.h"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

namespace game {

namespace {

// Returned by reference so that setSource can assign to the same static that current() reads.
std::function<DeviceMemory()>& installedSource() {
    static std::function<DeviceMemory()> s_source;
    return s_source;
}

constexpr std::uint64_t kBytesPerMegabyte = 1024 * 1024;

// Kernel files report no size, so they are read as a stream rather than by their length.
std::optional<std::string> readKernelFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Cards whose driver reports dedicated memory in bytes (amdgpu, some others) under this name.
int readGraphicsMemory() {
    // The error_code overload makes a missing directory an ordinary "no" instead of an exception.
    std::error_code error;
    const std::filesystem::path drm = "/sys/class/drm";
    if (!std::filesystem::is_directory(drm, error)) {
        return 0;
    }
    for (const auto& entry : std::filesystem::directory_iterator(drm, error)) {
        const std::optional<std::string> text =
            readKernelFile(entry.path() / "device" / "mem_info_vram_total");
        std::uint64_t bytes = 0;
        // Parsing stops at the first non-digit, so a trailing newline does no harm. Empty text or
        // a count of 0 moves on to the next entry. For example, 8589934592 bytes give 8192.
        if (text && std::from_chars(text->data(), text->data() + text->size(), bytes).ec == std::errc{} &&
            bytes > 0) {
            return static_cast<int>(bytes / kBytesPerMegabyte);
        }
    }
    return 0;
}

}  // namespace

DeviceMemory DeviceMemory::current() {
    return installedSource() ? installedSource()() : readMachine();
}

void DeviceMemory::setSource(std::function<DeviceMemory()> source) {
    installedSource() = std::move(source);
}

DeviceMemory DeviceMemory::readMachine() {
    DeviceMemory memory;
    if (const std::optional<std::string> meminfo = readKernelFile("/proc/meminfo")) {
        memory.systemMemorySize = parseMemTotal(*meminfo);
    }
    memory.graphicsMemorySize = readGraphicsMemory();
    return memory;
}

int DeviceMemory::parseMemTotal(std::string_view meminfo) {
    constexpr std::string_view kKey = "MemTotal:";
    std::size_t at = meminfo.find(kKey);
    // The key counts only at the start of the text or right after a newline, so a longer name that
    // ends in it is not taken.
    if (at == std::string_view::npos || (at > 0 && meminfo[at - 1] != '\n')) {
        return 0;
    }
    at += kKey.size();
    // from_chars does not skip blanks, so the padding before the number is stepped over here.
    // "MemTotal:   2048000 kB" then gives 2048000 / 1024 = 2000.
    while (at < meminfo.size() && meminfo[at] == ' ') {
        ++at;
    }
    std::uint64_t kilobytes = 0;
    if (std::from_chars(meminfo.data() + at, meminfo.data() + meminfo.size(), kilobytes).ec != std::errc{}) {
        return 0;
    }
    return static_cast<int>(kilobytes / 1024);
}

}  // namespace game
