/*
 * Keeps a set of the files whose last save failed and speaks up only when that set stops being
 * empty or becomes empty again.
 */
#include "engine/io/save_monitor.h"

#include <string>

#include "engine/core/log.h"

namespace engine::io {

SaveMonitor& SaveMonitor::shared() {
    static SaveMonitor s_monitor;
    return s_monitor;
}

bool SaveMonitor::record(const std::filesystem::path& file, bool saved) {
    if (saved) {
        // erase() returns 0 for a file that was not failing, so an ordinary good save logs
        // nothing.
        if (m_failing.erase(file) > 0 && m_failing.empty()) {
            Log::info("Progress is saved again");
        }
        return true;
    }
    const bool first = m_failing.empty();
    m_failing.insert(file);
    if (first) {
        Log::warning(std::string(kTitle) + ". " + std::string(kDetail));
        failed.emit();
    }
    return false;
}

}  // namespace engine::io
