#pragma once

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/resources.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/fixed_step_runner.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/io/paths.h"
#include "engine/io/preferences.h"
#include "engine/io/web_request.h"
#include "engine/sdk/house_ads.h"
#include "engine/sdk/sdk_settings.h"
#include "engine/sdk/services.h"
#include "engine/sdk/services_system.h"
#include "game/data/global_data_handler.h"
#include "game/services/geo_country_handler.h"
#include "game/services/qp_events_handler.h"
#include "tests/engine/sdk/sdk_fixture.h"
#include "tests/support/temp_folder.h"

namespace game::testing {

/// The fixture content of the services' tests (a small "CountryTiers" resource).
inline std::filesystem::path fixtureAssets() {
    return std::filesystem::path(STILLSHOT_TEST_DATA) / "fixtures";
}

/// Quick house ads: ready after 0.5 s, loaded 2 s after a request, interstitials on screen for 5 s,
/// rewarded ads for 10 s.
inline engine::sdk::SdkSettings quickSettings() {
    engine::sdk::SdkSettings settings;
    settings.ads.interstitialAdUnitId = "test/interstitial";
    settings.ads.rewardedAdUnitId = "test/rewarded";
    settings.ads.testDeviceIds = {"test-device"};
    settings.ads.initialiseSeconds = 0.5f;
    settings.ads.loadSeconds = 2.0f;
    settings.ads.interstitialSeconds = 5.0f;
    settings.ads.rewardedSeconds = 10.0f;
    settings.ads.rewardedCloseAfterSeconds = 3.0f;
    settings.gameServices.leaderboardId = "test.kills";
    settings.gameServices.playerName = "Tester";
    settings.links["storePage"] = "https://stillshot.example/store";
    settings.links["privacyPolicy"] = "https://stillshot.example/privacy";
    return settings;
}

/// A headless engine with the services configured on a temporary data folder, stored preferences in
/// that folder, the fixture resources, a hand-moved wall clock and an empty event list.
class ServicesGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::io::Preferences::shared().open(data.path());
        engine::io::Preferences::shared().deleteAll();
        GlobalDataHandler::usePaths(engine::io::Paths(fixtureAssets(), data.path()));
        configure(quickSettings());
        engine::WallClock::install(clock);
        engine.addSystem(std::make_unique<engine::content::Resources>(fixtureAssets()));
        engine.addSystem(std::make_unique<engine::sdk::ServicesSystem>());
        QuorvanePackage::QpEventsHandler::OnQpEvent.clear();
        QuorvanePackage::GeoCountryHandler::currentGeoData.reset();
    }
    void TearDown() override {
        QuorvanePackage::QpEventsHandler::OnQpEvent.clear();
        engine::WallClock::install(nullptr);
    }
    ~ServicesGameTest() override { engine::sdk::Services::shutdown(); }

    void configure(engine::sdk::SdkSettings settings) {
        engine::sdk::Services::configure(engine::io::Paths(fixtureAssets(), data.path()),
                                         std::move(settings));
    }
    engine::sdk::HouseAds& houseAds() {
        return dynamic_cast<engine::sdk::HouseAds&>(engine::sdk::Services::ads());
    }
    /// The events one analytics back end wrote, one JSON object per line.
    std::vector<nlohmann::json> analyticsLines(const std::string& backend) const {
        std::vector<nlohmann::json> lines;
        std::istringstream text(
            engine::io::readText(data.path() / ("analytics-" + backend + ".jsonl")).value_or(""));
        for (std::string line; std::getline(text, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
    /// The event names one analytics back end wrote, in order.
    std::vector<std::string> analyticsEvents(const std::string& backend) const {
        std::vector<std::string> events;
        for (const nlohmann::json& line : analyticsLines(backend)) {
            events.push_back(line["event"].get<std::string>());
        }
        return events;
    }
    /// Advances the wall clock (what the ad gaps are measured in).
    void advanceClock(double seconds) {
        clock->advance(std::chrono::milliseconds(static_cast<long long>(seconds * 1000.0)));
    }
    /// Runs frames until the condition holds. Web requests finish on a worker thread, so frames wait a
    /// little for them, up to ten seconds of real time.
    bool runUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            host.runFrames(1);
            if (engine::io::WebRequest::inFlight() > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        return condition();
    }

    test_support::TempFolder data;
    std::shared_ptr<engine::ManualWallClock> clock =
        std::make_shared<engine::ManualWallClock>(engine::WallClock::fromUtc({2024, 5, 1, 12, 0, 0, 0}));
    engine::Engine engine;
    engine::FixedStepRunner host{engine, 0.1f};
};

}  // namespace game::testing
