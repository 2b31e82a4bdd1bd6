#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/engine.h"

namespace engine::automation {

/// The calendar of a run that can be replayed: it starts at a fixed moment and moves with the run's own
/// real time (the sum of its frame steps), so the replay of the run sees the same dates at the same
/// frames. Installs its clock when made.
class RunClock : public EngineSystem {
public:
    RunClock(std::int64_t startMillis, std::int32_t utcOffsetMinutes);

    void frameStart() override;

private:
    std::shared_ptr<ManualWallClock> m_clock;
    SystemTime m_start;
};

}  // namespace engine::automation
