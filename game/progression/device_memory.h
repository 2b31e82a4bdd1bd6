#pragma once

#include <functional>
#include <string_view>

namespace game {

/// The device's memory sizes in megabytes, which decide the graphics quality at start.
struct DeviceMemory {
    int systemMemorySize = 0;
    int graphicsMemorySize = 0;

    /// The sizes of this machine, or those of the source a test installed.
    static DeviceMemory current();
    /// Replaces where the sizes come from; an empty function restores the machine's.
    static void setSource(std::function<DeviceMemory()> source);

    /// This machine's sizes: the system memory from /proc/meminfo ("MemTotal"), the graphics memory
    /// from the first graphics card that reports its own memory (0 when none does).
    static DeviceMemory readMachine();
    /// The "MemTotal" line of a /proc/meminfo text, in megabytes; 0 when it has none.
    static int parseMemTotal(std::string_view meminfo);
};

}  // namespace game
