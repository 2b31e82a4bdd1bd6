#pragma once

#include <cstdint>

#include "engine/core/clock.h"
#include "engine/core/routine.h"
#include "engine/core/singleton.h"

namespace game {

/// Refills energy over real time, also while the game is closed: one unit per full period since
/// energy was last granted. It checks every 5 seconds, grants through the game-wide controller,
/// keeps the time stamp in the saved state's "energyTimer" and schedules the energy-full notification
/// when the game goes to the background or quits.
class GlobalEnergyHandler : public engine::PersistentSingleton<GlobalEnergyHandler> {
public:
    static constexpr float kCheckSeconds = 5.0f;
    static constexpr const char* kNotificationTitle = "Energy Filled!";
    static constexpr const char* kNotificationText = "Energy full, let's kill the Zuzer's!";

    /// Seconds per energy unit.
    float energyBarFillRate = 60.0f;
    /// Units granted per elapsed period.
    std::int32_t energyBarsToFillAfterTimer = 1;

    GlobalEnergyHandler();

    /// Reads the saved time stamp and starts the replenisher (once the data is loaded).
    void Init();
    bool ready() const { return isReady; }

    /// Seconds elapsed from the time stamp to now.
    double differenceInSecOfTimestamp() const;
    /// Seconds from now until the next unit is due; negative when overdue.
    double timeLeftForEnergyGiving() const;
    engine::SystemTime lastEnergyGivenTimeStamp() const { return m_lastEnergyGivenTimeStamp; }

    /// One check of the replenisher: a full bar follows the clock, otherwise due units are granted.
    void checkEnergy();

    /// The game went to the background (true) or came back (false).
    void OnApplicationPause(bool paused);
    /// The game quits: the time stamp is stored and the notification scheduled.
    void OnApplicationQuit();

private:
    bool shouldGiveEnergy() const;
    engine::Routine replenisher();
    void scheduleEnergyNotification() const;

    engine::SystemTime m_lastEnergyGivenTimeStamp;
    bool isReady = false;
    engine::RoutineHandle m_replenisher;
};

}  // namespace game
