/*
 * Follows analytics reports from the game's calls to the JSON lines that three back ends write
 * into the data folder. AnalyticsHandler sends a report to the design back end and, when the cloud
 * platform is available, to the cloud one as well; ServiceManager and AnalyticService fill the
 * standard one. Set-up order matters: a report made before AnalyticsHandler::PreInitialise is
 * dropped, and the cloud gives its answer through a callback that needs a frame to run.
 */
#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <vector>

#include "game/services/analytic_service.h"
#include "game/services/analytics_handler.h"
#include "game/services/cloud_platform_handler.h"
#include "game/services/service_manager.h"
#include "tests/game/services/services_fixture.h"

namespace game {
namespace {

using namespace QuorvanePackage;
using nlohmann::json;

class AnalyticsTest : public testing::ServicesGameTest {
protected:
    /// Starts the cloud platform's check and returns what it answered (after one frame).
    std::optional<bool> startCloud() {
        // Stays empty if no answer comes within the frame, so comparing the result with true or
        // false also checks that the callback ran. The callback writes to this local by reference
        // and so has to be called before the function returns.
        std::optional<bool> answer;
        cloud.PreInitialise([&](const std::any& ready) { answer = std::any_cast<bool>(ready); });
        host.runFrames(1);
        return answer;
    }
    // Covers the kinds of value a report can carry here: text, a float, an integer and none at
    // all. The tests rely on this order when they index the written lines.
    void reportTheGamesEvents() {
        analytics.ReportEvent("LevelStarted", "MissionStarted", std::string("0-MainMissions-0"));
        analytics.ReportEvent("LevelEnd", "MissionFailed", std::string("0-MainMissions-0"));
        analytics.ReportEvent("BuyWithGold", "GunKey", std::string("Falcon"));
        analytics.ReportEvent("Upgraded", "Muzzle", std::string("Falcon"));
        analytics.ReportEvent("Progress", "ratio", 0.5f);
        analytics.ReportEvent("Shots", "count", 3);
        analytics.ReportEvent("Ping");
    }

    CloudPlatformHandler cloud;
    // Declared after cloud, which it is built from.
    AnalyticsHandler analytics{cloud};
};

TEST_F(AnalyticsTest, reports_reach_the_design_service_as_one_identifier_and_the_cloud_with_typed_values) {
    reportTheGamesEvents();
    EXPECT_TRUE(analyticsLines("design").empty()) << "dropped before the hub sets the handler up";

    analytics.PreInitialise({});
    EXPECT_EQ(startCloud(), true);
    reportTheGamesEvents();

    // The parts are joined with colons: Progress, ratio and 0.5f become "Progress:ratio:0.5". A
    // report without a name and value, such as Ping, gets no trailing colon.
    EXPECT_EQ(
        analyticsEvents("design"),
        (std::vector<std::string>{"LevelStarted:MissionStarted:0-MainMissions-0",
                                  "LevelEnd:MissionFailed:0-MainMissions-0", "BuyWithGold:GunKey:Falcon",
                                  "Upgraded:Muzzle:Falcon", "Progress:ratio:0.5", "Shots:count:3", "Ping"}));
    std::vector<json> cloudLines = analyticsLines("cloud");
    ASSERT_EQ(cloudLines.size(), 7u);
    EXPECT_EQ(cloudLines[1]["event"], "LevelEnd");
    EXPECT_EQ(cloudLines[1]["parameters"], (json{{"MissionFailed", "0-MainMissions-0"}}));
    // The cloud keeps the name as a key and the value as a JSON number, where the design service
    // has only text.
    EXPECT_EQ(cloudLines[4]["parameters"]["ratio"], 0.5);
    EXPECT_EQ(cloudLines[5]["parameters"]["count"], 3);
    EXPECT_EQ(cloudLines[6]["parameters"], json::object());
}

TEST_F(AnalyticsTest, without_the_cloud_platform_reports_still_reach_the_design_service) {
    engine::sdk::SdkSettings settings = testing::quickSettings();
    settings.cloudPlatformAvailable = false;
    // Replaces the services that SetUp configured, so it has to come before either handler is
    // started.
    configure(settings);
    std::vector<bool> announced;
    QpEventsHandler::ListenToEvents([&](QuorvanePackageEvents event, const QpEventArgument& argument) {
        if (event == QuorvanePackageEvents::CloudPlatformInitialised) {
            announced.push_back(std::any_cast<bool>(argument));
        }
    });
    analytics.PreInitialise({});
    // Sent before the cloud has answered; it reaches the design service all the same.
    analytics.ReportEvent("BuyMoneyPressed", "GunBuy", std::string("Falcon"));
    engine::LogCapture log;
    EXPECT_EQ(startCloud(), false);
    analytics.ReportEvent("BuyButtonPressed", "GunBuy", std::string("Falcon"));

    EXPECT_EQ(announced, std::vector<bool>{false});
    EXPECT_FALSE(cloud.isReady());
    EXPECT_TRUE(log.has(engine::LogLevel::Warning,
                        "The cloud platform is not available; cloud analytics are skipped"));
    EXPECT_EQ(analyticsEvents("design"),
              (std::vector<std::string>{"BuyMoneyPressed:GunBuy:Falcon", "BuyButtonPressed:GunBuy:Falcon"}));
    EXPECT_TRUE(analyticsLines("cloud").empty());
}

TEST_F(AnalyticsTest, the_service_manager_reports_the_game_start_once_and_the_level_events_follow) {
    // Captures from Debug upwards because both results checked below are logged at that level.
    engine::LogCapture log(engine::LogLevel::Debug);
    engine.createObject("ServiceManager").addComponent<ServiceManager>();
    // A second manager joins in the same frame. The first one remains the instance, and game_start
    // is written once, not twice.
    engine::GameObject& duplicate = engine.createObject("ServiceManager copy");
    duplicate.addComponent<AnalyticService>();
    duplicate.addComponent<ServiceManager>();
    host.runFrames(1);
    ASSERT_NE(ServiceManager::Analytics(), nullptr);
    EXPECT_EQ(ServiceManager::instance()->gameObject().name(), "ServiceManager");
    EXPECT_EQ(analyticsEvents("standard"), std::vector<std::string>{"game_start"});
    EXPECT_TRUE(log.has(engine::LogLevel::Debug, "Event result Ok"));

    AnalyticService& service = *ServiceManager::Analytics();
    service.StandardEventFire(LevelState::Won, "0-MainMissions-0");
    service.StandardEventFire(LevelState::Lost, "0-MainMissions-1");
    service.StandardEventFire(LevelState::Quit, "0-MainMissions-1");
    service.GunUpgradage("Falcon", "Scop");
    EXPECT_TRUE(log.has(engine::LogLevel::Debug, "Custom event fired => Ok"));

    std::vector<json> lines = analyticsLines("standard");
    // One line for the game start and three for the four calls above: Quit writes nothing, so the
    // line after level_fail belongs to the gun upgrade.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1]["event"], "level_complete");
    EXPECT_EQ(lines[1]["parameters"],
              (json{{"level_name", "Scene Name : 0-MainMissions-0"}, {"LevelComplete", "Level Complete"}}));
    EXPECT_EQ(lines[2]["event"], "level_fail");
    EXPECT_EQ(lines[2]["parameters"],
              (json{{"level_name", "Scene Name : 0-MainMissions-1"}, {"LevelFailed", "Level Failed"}}));
    // A gun upgrade is written under this event name; only the parameters tell which item and gun
    // it was.
    EXPECT_EQ(lines[3]["event"], "level_complete_reached");
    EXPECT_EQ(lines[3]["parameters"],
              (json{{"Item", "UpGrade Item : Scop"}, {"GunName", "Gun Name: Falcon"}}));
}

}  // namespace
}  // namespace game
