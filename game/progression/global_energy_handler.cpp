/*
 * Grants energy for elapsed wall-clock time, measured from a single time stamp. Init restores the
 * stamp from the saved state and starts a routine that calls checkEnergy at intervals; a grant
 * goes through GlobalGameController, which clamps and saves the energy. Going to the background or
 * quitting schedules a notification based on the same stamp, and coming back clears it. Init must
 * run after the game data is loaded, because it reads the saved stamp.
 */
#include "game/progression/global_energy_handler.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

#include "game/data/global_data_handler.h"
#include "game/progression/date_time_text.h"
#include "game/progression/energy_notifier.h"
#include "game/progression/global_game_controller.h"

namespace game {

using engine::WallClock;

namespace {

constexpr int kNotificationBadge = 1;

std::string localDefaultText(engine::SystemTime time) {
    return DateTimeText::formatLocaleDefault(WallClock::toLocal(time));
}

// Keeps fractions of a second; negative when `to` is earlier than `from`.
double secondsBetween(engine::SystemTime from, engine::SystemTime to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace

GlobalEnergyHandler::GlobalEnergyHandler() : m_lastEnergyGivenTimeStamp(WallClock::utcNow()) {}

void GlobalEnergyHandler::Init() {
    isReady = true;
    const engine::SystemTime now = WallClock::utcNow();
    const std::string saved = GlobalDataHandler::Instance()->getEnergyTimer();
    // A stamp that cannot be read counts as never written: the refill starts counting now.
    const std::optional<engine::CivilTime> stamp =
        saved.empty() ? std::nullopt : DateTimeText::parse(saved, WallClock::toLocal(now));
    m_lastEnergyGivenTimeStamp = stamp ? WallClock::fromLocal(*stamp) : now;
    // A repeated Init stops the earlier routine first, so two loops never run side by side.
    if (m_replenisher) {
        stopRoutine(m_replenisher);
    }
    m_replenisher = startRoutine(replenisher());
}

double GlobalEnergyHandler::differenceInSecOfTimestamp() const {
    return secondsBetween(m_lastEnergyGivenTimeStamp, WallClock::utcNow());
}

// With a rate of 60, 45 seconds elapsed give 15 and 70 seconds give -10.
double GlobalEnergyHandler::timeLeftForEnergyGiving() const {
    return energyBarFillRate - differenceInSecOfTimestamp();
}

// Strictly greater: at exactly one full period nothing is due yet.
bool GlobalEnergyHandler::shouldGiveEnergy() const {
    return differenceInSecOfTimestamp() > energyBarFillRate;
}

engine::Routine GlobalEnergyHandler::replenisher() {
    while (true) {
        // The check comes before the wait, so time that passed while the game was closed is not
        // held up by a first interval.
        checkEnergy();
        // Real seconds: the refill follows the wall clock, also while a mission is paused.
        co_await engine::WaitForSecondsRealtime{kCheckSeconds};
    }
}

void GlobalEnergyHandler::checkEnergy() {
    GlobalDataHandler& data = *GlobalDataHandler::Instance();
    const engine::SystemTime now = WallClock::utcNow();
    if (data.GetCurrentEnergy() > GlobalGameController::kMaxEnergy - 1) {
        // While the bar is full the stamp moves along with the clock, so the first unit spent
        // starts a whole new period instead of being refilled at once. The text is in the locale's
        // form, which Init reads as well as the invariant one.
        m_lastEnergyGivenTimeStamp = now;
        data.setEnergyTimer(localDefaultText(now));
        return;
    }
    if (shouldGiveEnergy()) {
        // Whole periods only; the rest of the elapsed time is dropped.
        const double periods = std::floor(differenceInSecOfTimestamp() / energyBarFillRate);
        const double units = static_cast<double>(energyBarsToFillAfterTimer) * periods;
        // With a rate of 60, 150 seconds give floor(2.5) = 2 units. A day away gives 1440, cut to
        // 10 before the cast so that even a very long absence fits the integer.
        GlobalGameController::Instance()->changeEnergy(static_cast<std::int32_t>(
            std::min(units, static_cast<double>(GlobalGameController::kMaxEnergy))));
        m_lastEnergyGivenTimeStamp = now;
    }
}

void GlobalEnergyHandler::OnApplicationPause(bool paused) {
    if (paused) {
        scheduleEnergyNotification();
        return;
    }
    EnergyNotifier::current().CancelAllNotifications();
    EnergyNotifier::current().DismissAllNotifications();
}

void GlobalEnergyHandler::OnApplicationQuit() {
    // Before Init the saved state is not loaded yet, and writing it would overwrite the player's save.
    if (!isReady) {
        return;
    }
    // Stores the stamp rather than the current time, so the part of a period already waited counts
    // at the next start.
    GlobalDataHandler::Instance()->setEnergyTimer(
        DateTimeText::formatInvariant(WallClock::toLocal(m_lastEnergyGivenTimeStamp)));
    scheduleEnergyNotification();
}

void GlobalEnergyHandler::scheduleEnergyNotification() const {
    const auto delay = std::chrono::seconds(static_cast<std::int64_t>(energyBarFillRate));
    // Delivery is counted from the stamp, not from now: with a rate of 60 and a stamp 20 seconds
    // old, it is due in 40 seconds.
    EnergyNotifier::current().SendNotification(kNotificationTitle, kNotificationText,
                                               m_lastEnergyGivenTimeStamp + delay, kNotificationBadge);
}

}  // namespace game
