/*
 * Tests notifications that are stored in a folder and delivered by the clock, including those that
 * came due between two runs. A manual clock replaces the real one, so the tests move time on
 * themselves. Scheduling saves to the file, a new service on the same folder loads it, and
 * delivery begins with initialize and continues with update.
 */
#include "engine/sdk/local_notifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "engine/core/log.h"
#include "engine/io/files.h"
#include "tests/engine/sdk/sdk_fixture.h"
#include "tests/support/temp_folder.h"

namespace engine::sdk {
namespace {

using namespace std::chrono_literals;

class LocalNotificationsTest : public ::testing::Test {
protected:
    // The clock is installed globally, so TearDown has to remove it or later tests would run on
    // frozen time.
    void SetUp() override { WallClock::install(clock); }
    void TearDown() override { WallClock::install(nullptr); }

    // The delivery time counts from the manual clock's present, so it shifts if the clock was
    // advanced before the call.
    Notification energyFull(std::chrono::seconds in) const {
        Notification n;
        n.title = "Energy Filled!";
        n.body = "Energy full";
        n.deliveryTime = clock->now() + in;
        n.badgeNumber = 1;
        return n;
    }

    test_support::TempFolder folder;
    std::shared_ptr<ManualWallClock> clock =
        std::make_shared<ManualWallClock>(WallClock::fromUtc({2024, 5, 1, 12, 0, 0, 0}));
};

TEST_F(LocalNotificationsTest, one_that_came_due_while_the_game_was_closed_is_delivered_at_the_next_start) {
    {
        // The inner scope ends this service before the next one opens the folder, as closing the
        // game would.
        LocalNotifications before(folder.path());
        before.initialize();
        EXPECT_EQ(before.schedule(energyFull(60s)), 1);
        EXPECT_EQ(before.schedule(energyFull(3600s)), 2);
    }
    // At 90 s the first notification is 30 s overdue and the second, due at 3600 s, is still
    // waiting.
    clock->advance(90s);
    LogCapture log;
    LocalNotifications after(folder.path());
    ASSERT_EQ(after.scheduled().size(), 2u);
    after.initialize();
    ASSERT_EQ(after.delivered().size(), 1u);
    EXPECT_EQ(after.delivered()[0].title, "Energy Filled!");
    EXPECT_EQ(after.delivered()[0].badgeNumber, 1);
    // A late delivery keeps the time it was due, not the time of the start that delivered it.
    EXPECT_EQ(after.delivered()[0].deliveryTime, clock->now() - 30s);
    EXPECT_TRUE(
        log.has(LogLevel::Info, "Notification delivered while the game was closed: \"Energy Filled!\""));
    ASSERT_EQ(after.scheduled().size(), 1u);
    EXPECT_EQ(after.scheduled()[0].id, 2);
    EXPECT_EQ(after.schedule(energyFull(10s)), 3) << "ids keep counting across runs";

    // The clock now stands exactly on the delivery time, which already counts as due.
    clock->advance(10s);
    after.update();
    EXPECT_EQ(after.delivered().size(), 2u);
    EXPECT_TRUE(log.has(LogLevel::Info, "Notification delivered: \"Energy Filled!\""));
}

TEST_F(LocalNotificationsTest, cancel_removes_the_scheduled_ones_and_dismiss_the_delivered_ones) {
    LocalNotifications service(folder.path());
    service.schedule(energyFull(10s));
    service.schedule(energyFull(100s));
    clock->advance(20s);
    // The 10 s notification is overdue here, yet update must hold it back until initialize has
    // run.
    service.update();
    EXPECT_TRUE(service.delivered().empty()) << "nothing is delivered before the service is started";
    service.initialize();
    ASSERT_EQ(service.delivered().size(), 1u);
    ASSERT_EQ(service.scheduled().size(), 1u);

    service.cancelAll();
    EXPECT_TRUE(service.scheduled().empty());
    EXPECT_EQ(service.delivered().size(), 1u);
    service.dismissAll();
    EXPECT_TRUE(service.delivered().empty());

    // Well past the cancelled notification's 100 s, so it would show up now if the file still held
    // it.
    clock->advance(1000s);
    LocalNotifications restarted(folder.path());
    restarted.initialize();
    EXPECT_TRUE(restarted.delivered().empty()) << "what was cancelled stays cancelled after a restart";
    EXPECT_TRUE(restarted.scheduled().empty());
}

TEST_F(LocalNotificationsTest, a_broken_file_is_kept_aside_and_the_service_starts_empty) {
    // The text breaks off in the middle of an array, so it does not parse.
    ASSERT_TRUE(io::writeText(folder.path() / "notifications.json", "{\"scheduled\": [1, 2"));
    LogCapture log;
    LocalNotifications service(folder.path());
    EXPECT_TRUE(service.scheduled().empty());
    EXPECT_TRUE(io::fileExists(folder.path() / "notifications.json.broken"));
    EXPECT_TRUE(log.contains("notifications.json cannot be read (not JSON)"));
    service.schedule(energyFull(5s));
    // Shows that scheduling after the recovery writes a readable file again, even without
    // initialize.
    EXPECT_EQ(LocalNotifications(folder.path()).scheduled().size(), 1u);
}

}  // namespace
}  // namespace engine::sdk
