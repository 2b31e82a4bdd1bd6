#pragma once

#include <chrono>
#include <memory>

namespace engine {

using SystemTime = std::chrono::system_clock::time_point;

/// Calendar fields of a date-time in some time zone.
struct CivilTime {
    int year = 1970;
    int month = 1;  ///< 1 to 12
    int day = 1;    ///< 1 to 31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

/// Source of wall-clock time. The game reads dates (energy refills, daily rewards, the chest reset)
/// only through WallClock, so tests and scripts can move the calendar.
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual SystemTime now() const = 0;
    /// Offset of the device's local time from UTC at the given instant.
    virtual std::chrono::minutes utcOffset(SystemTime at) const = 0;

    /// The clock in use (the system clock unless replaced).
    static WallClock& current();
    /// Replaces the clock; nullptr restores the system clock.
    static void install(std::shared_ptr<WallClock> clock);

    static SystemTime utcNow() { return current().now(); }
    static CivilTime toUtc(SystemTime t);
    static CivilTime toLocal(SystemTime t);
    static SystemTime fromUtc(const CivilTime& c);
    static SystemTime fromLocal(const CivilTime& c);
};

/// The real clock, with the offset of the process's time zone.
class SystemWallClock : public WallClock {
public:
    SystemTime now() const override;
    std::chrono::minutes utcOffset(SystemTime at) const override;
};

/// A clock that stands still until moved; its local zone is a fixed offset from UTC.
class ManualWallClock : public WallClock {
public:
    explicit ManualWallClock(SystemTime start, std::chrono::minutes offset = std::chrono::minutes{0})
        : m_now(start), m_offset(offset) {}
    SystemTime now() const override { return m_now; }
    std::chrono::minutes utcOffset(SystemTime) const override { return m_offset; }
    void set(SystemTime t) { m_now = t; }
    void advance(std::chrono::milliseconds by) { m_now += by; }
    void setUtcOffset(std::chrono::minutes offset) { m_offset = offset; }

private:
    SystemTime m_now;
    std::chrono::minutes m_offset;
};

}  // namespace engine
