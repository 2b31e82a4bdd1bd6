#include "engine/automation/run_clock.h"

#include <chrono>

#include "engine/core/time.h"

namespace engine::automation {

RunClock::RunClock(std::int64_t startMillis, std::int32_t utcOffsetMinutes)
    : m_start(std::chrono::duration_cast<SystemTime::duration>(std::chrono::milliseconds(startMillis))) {
    m_clock = std::make_shared<ManualWallClock>(m_start, std::chrono::minutes(utcOffsetMinutes));
    WallClock::install(m_clock);
}

void RunClock::frameStart() {
    // Placed from the total rather than stepped, so steps that are no whole number of ticks do not drift.
    m_clock->set(m_start + std::chrono::duration_cast<SystemTime::duration>(
                               std::chrono::duration<double>(Time::realtimeAsDouble())));
}

}  // namespace engine::automation
