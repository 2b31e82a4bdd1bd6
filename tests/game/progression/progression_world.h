/*
 * Provides the fixture that the progression tests share: a headless engine with a fixed frame
 * length, a temporary data folder, a clock moved by hand and a notifier that records calls. Set-up
 * installs these replacements in process-wide places and then starts the engine, and tear-down
 * destroys the engine before removing them. Tests add the components they need or call the boot
 * helper, which runs frames until the saved data is loaded. A restart replaces only the engine and
 * its runner, so saved files and the clock carry over.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/component_registry.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "game/data/global_data_handler.h"
#include "game/progression/date_time_text.h"
#include "game/progression/device_memory.h"
#include "game/progression/energy_notifier.h"
#include "game/progression/global_energy_handler.h"
#include "game/progression/global_game_controller.h"
#include "game/progression/register_progression_components.h"
#include "tests/support/temp_folder.h"

namespace game::testing {

/// Keeps what the energy handler asked the notifications service to do.
class RecordingNotifier : public EnergyNotifier {
public:
    struct Sent {
        std::string title;
        std::string body;
        engine::SystemTime deliveryTime;
        int badgeNumber;
    };
    void SendNotification(const std::string& title, const std::string& body, engine::SystemTime deliveryTime,
                          int badgeNumber) override {
        // Nothing is delivered; requests are kept in the order they were made, with the delivery
        // time as passed in.
        sent.push_back({title, body, deliveryTime, badgeNumber});
    }
    void CancelAllNotifications() override { ++cancels; }
    void DismissAllNotifications() override { ++dismisses; }

    std::vector<Sent> sent;
    int cancels = 0;
    int dismisses = 0;
};

/// 2026-03-04 10:00:00 UTC, a Wednesday; the local zone is UTC unless a test moves it.
inline engine::SystemTime startOfTests() {
    return engine::WallClock::fromUtc({2026, 3, 4, 10, 0, 0, 0});
}

/// A headless game on the shipped content with a fresh data folder, a hand-moved wall clock and a
/// recorded notifications service. The engine can be restarted on the same data folder.
class ProgressionWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Everything global is put in place before the engine starts, so components find the test
    // versions from their first frame. The folder has to exist before the preferences are opened
    // in it.
    void SetUp() override {
        clock = std::make_shared<engine::ManualWallClock>(startOfTests());
        engine::WallClock::install(clock);
        EnergyNotifier::install(notifier);
        // 2048 MB lies above the 1400 MB limit, so tests get high quality unless they install
        // another source.
        DeviceMemory::setSource([] { return DeviceMemory{2048, 512}; });
        std::filesystem::create_directories(dataDir());
        engine::io::Preferences::shared().open(dataDir());
        GlobalDataHandler::usePaths(engine::io::Paths(STILLSHOT_ASSETS, dataDir()));
        registerProgressionComponents(engine::content::ComponentRegistry::instance());
        startEngine();
    }
    void TearDown() override {
        // The runner was built on a reference to the engine, so it must go first. The replacements
        // are removed last, while no component is left that could use them.
        host.reset();
        engine.reset();
        engine::WallClock::install(nullptr);
        EnergyNotifier::install(nullptr);
        DeviceMemory::setSource({});
        DateTimeText::setDeviceForm(std::nullopt);
    }

    std::filesystem::path dataDir() const { return folder.path() / "data"; }
    void startEngine() {
        engine = std::make_unique<engine::Engine>();
        host = std::make_unique<engine::FixedStepRunner>(*engine, kFrame);
    }
    // Stands for closing and reopening the game. References to components from before the call are
    // no longer valid.
    void restartEngine() {
        host.reset();
        engine.reset();
        startEngine();
    }

    /// The data store and the controller as the intro scene holds them, run until the data is loaded.
    GlobalGameController& bootToDataLoaded() {
        // The limit of 10 seconds keeps a failed load from hanging the test. Failure is recorded
        // but the controller is still returned, and the reference lasts only until the engine is
        // restarted.
        engine->createObject("GlobalDataHandler").addComponent<GlobalDataHandler>();
        GlobalGameController& controller =
            engine->createObject("GlobalGameController").addComponent<GlobalGameController>();
        EXPECT_TRUE(host->runUntil([&] { return controller.isDataLoadedFromFiles(); }, 10.0f));
        return controller;
    }
    // Both accessors dereference the current instance, so the component must exist, usually
    // through the boot helper.
    GlobalDataHandler& data() const { return *GlobalDataHandler::Instance(); }
    GlobalEnergyHandler& energy() const { return *GlobalEnergyHandler::Instance(); }

    void advanceClock(double seconds) {
        // Fractions below a millisecond are cut off: 1.5 seconds moves the clock by 1500 ms,
        // 0.0004 seconds by nothing.
        clock->advance(std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)));
    }
    engine::SystemTime now() const { return clock->now(); }

    // Members are destroyed in reverse order, so the folder outlives the engine and the runner
    // goes before the engine it refers to.
    test_support::TempFolder folder;
    std::shared_ptr<engine::ManualWallClock> clock;
    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::FixedStepRunner> host;
};

}  // namespace game::testing
