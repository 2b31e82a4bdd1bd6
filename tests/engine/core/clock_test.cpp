/*
 * Installs a manual wall clock and checks how UTC and local time convert and move with it.
 */
#include <gtest/gtest.h>

#include "engine/core/clock.h"

using engine::CivilTime;
using engine::WallClock;

TEST(WallClock, an_installed_manual_clock_moves_the_calendar_and_shows_local_time) {
    // 23:30 UTC plus 60 minutes is 00:30 the next day, which rolls over day, month and year at
    // once.
    auto clock = std::make_shared<engine::ManualWallClock>(WallClock::fromUtc({2026, 12, 31, 23, 30, 0, 0}),
                                                           std::chrono::minutes{60});
    WallClock::install(clock);
    CivilTime local = WallClock::toLocal(WallClock::utcNow());
    EXPECT_EQ(local.year, 2027);
    EXPECT_EQ(local.month, 1);
    EXPECT_EQ(local.day, 1);
    EXPECT_EQ(local.hour, 0);
    clock->advance(std::chrono::hours{10});
    CivilTime utc = WallClock::toUtc(WallClock::utcNow());
    EXPECT_EQ(utc.day, 1);
    EXPECT_EQ(utc.hour, 9);
    EXPECT_EQ(WallClock::fromLocal(WallClock::toLocal(clock->now())), clock->now());
    // install is static, so the manual clock must not be left in place for later tests.
    WallClock::install(nullptr);
}
