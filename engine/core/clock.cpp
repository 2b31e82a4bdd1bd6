/*
 * Converts instants to calendar fields and back, in UTC or local time, around one process-wide
 * clock that can be swapped. The local conversions shift by the offset the installed clock reports
 * and reuse the UTC path, so replacing the clock changes the zone as well as the time.
 */
#include "engine/core/clock.h"

#include <ctime>

namespace engine {

namespace {

std::shared_ptr<WallClock>& installed() {
    static std::shared_ptr<WallClock> s_clock = std::make_shared<SystemWallClock>();
    return s_clock;
}

CivilTime civilFromSystem(SystemTime t) {
    using namespace std::chrono;
    // floor picks the earlier midnight, so instants before 1970 still leave a non-negative time of
    // day: 1 ms before the epoch gives 1969-12-31 23:59:59.999.
    auto days = floor<std::chrono::days>(t);
    year_month_day ymd{days};
    auto rest = duration_cast<milliseconds>(t - days);
    hh_mm_ss<milliseconds> hms{rest};
    return CivilTime{static_cast<int>(ymd.year()),
                     static_cast<int>(static_cast<unsigned>(ymd.month())),
                     static_cast<int>(static_cast<unsigned>(ymd.day())),
                     static_cast<int>(hms.hours().count()),
                     static_cast<int>(hms.minutes().count()),
                     static_cast<int>(hms.seconds().count()),
                     static_cast<int>(hms.subseconds().count())};
}

}  // namespace

WallClock& WallClock::current() {
    return *installed();
}

void WallClock::install(std::shared_ptr<WallClock> clock) {
    // The old clock is freed here unless someone else shares it, so a reference kept from
    // current() must not be used after a swap.
    installed() = clock ? std::move(clock) : std::make_shared<SystemWallClock>();
}

CivilTime WallClock::toUtc(SystemTime t) {
    return civilFromSystem(t);
}

CivilTime WallClock::toLocal(SystemTime t) {
    return civilFromSystem(t + current().utcOffset(t));
}

SystemTime WallClock::fromUtc(const CivilTime& c) {
    using namespace std::chrono;
    sys_days day =
        year{c.year} / month{static_cast<unsigned>(c.month)} / std::chrono::day{static_cast<unsigned>(c.day)};
    return SystemTime{day} + hours{c.hour} + minutes{c.minute} + seconds{c.second} +
           milliseconds{c.millisecond};
}

SystemTime WallClock::fromLocal(const CivilTime& c) {
    SystemTime asUtc = fromUtc(c);
    // Takes off what toLocal adds: 10:00 local at +120 minutes becomes 08:00 UTC.
    return asUtc - current().utcOffset(asUtc);
}

SystemTime SystemWallClock::now() const {
    return std::chrono::system_clock::now();
}

std::chrono::minutes SystemWallClock::utcOffset(SystemTime at) const {
    std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_gmtoff is in seconds east of UTC: 19800 gives 330 minutes.
    return std::chrono::minutes{local.tm_gmtoff / 60};
}

}  // namespace engine
