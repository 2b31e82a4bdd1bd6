/*
 * Checks that analytics events become lines of JSON in one file per back end, inside the fixture's
 * temporary folder. An event goes through Services::analytics() to a file that carries the back
 * end's name, and the tests read that file back and parse it. A manual wall clock replaces the
 * real one, so the time written with an event is known in advance.
 */
#include "engine/sdk/json_lines_analytics.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "engine/sdk/services.h"
#include "tests/engine/sdk/sdk_fixture.h"

namespace engine::sdk {
namespace {

// A file that cannot be read gives an empty list, so the size checks report it. parse() throws on
// a line that is not a complete JSON document, which fails the test, so a normal return also shows
// that every line stands on its own.
std::vector<nlohmann::json> linesOf(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::istringstream text(io::readText(file).value_or(""));
    for (std::string line; std::getline(text, line);) {
        out.push_back(nlohmann::json::parse(line));
    }
    return out;
}

class AnalyticsTest : public testing::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // This clock moves only when told to, so the event is stamped 12:30:15.250 exactly; the
        // last number of the initialiser is the milliseconds.
        WallClock::install(
            std::make_shared<ManualWallClock>(WallClock::fromUtc({2024, 5, 1, 12, 30, 15, 250})));
    }
    void TearDown() override {
        // The installed clock is shared by the whole process, so it is taken out again before the
        // next test.
        WallClock::install(nullptr);
        ServicesTest::TearDown();
    }
};

TEST_F(AnalyticsTest, each_back_end_appends_one_json_line_per_event_to_its_own_file) {
    AnalyticsBackend& design = Services::analytics("design");
    AnalyticsBackend& cloud = Services::analytics("cloud");
    // Compares addresses: asking twice for one name must give the same back end, not a second one
    // for the same file.
    EXPECT_EQ(&design, &Services::analytics("design"));
    EXPECT_EQ(design.logEvent("LevelStarted:MissionStarted:0-MainMissions-0"), AnalyticsResult::Ok);
    EXPECT_EQ(cloud.logEvent("BuyWithGold", {{"GunKey", "Falcon"}}), AnalyticsResult::Ok);
    EXPECT_EQ(cloud.logEvent("Progress", {{"ratio", 0.5}}), AnalyticsResult::Ok);

    std::vector<nlohmann::json> designLines = linesOf(folder.path() / "analytics-design.jsonl");
    ASSERT_EQ(designLines.size(), 1u);
    // The whole object is compared, so an additional member would fail the test too. An event
    // without parameters is written with an empty object, not with null or a missing member.
    EXPECT_EQ(designLines[0], (nlohmann::json{{"time", "2024-05-01T12:30:15.250Z"},
                                              {"event", "LevelStarted:MissionStarted:0-MainMissions-0"},
                                              {"parameters", nlohmann::json::object()}}));

    std::vector<nlohmann::json> cloudLines = linesOf(folder.path() / "analytics-cloud.jsonl");
    ASSERT_EQ(cloudLines.size(), 2u);
    EXPECT_EQ(cloudLines[0]["event"], "BuyWithGold");
    EXPECT_EQ(cloudLines[0]["parameters"], (nlohmann::json{{"GunKey", "Falcon"}}));
    EXPECT_EQ(cloudLines[1]["parameters"]["ratio"], 0.5);
}

TEST_F(AnalyticsTest, texts_that_are_not_utf8_are_replaced_rather_than_losing_the_event) {
    // The bytes ff and fe never occur in valid UTF-8, and the JSON library by default throws when
    // it has to write such text. Only the readable start is compared below, which leaves open what
    // stands in for the bad bytes.
    Services::analytics("design").logEvent("Name:\xff\xfe");
    std::vector<nlohmann::json> lines = linesOf(folder.path() / "analytics-design.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"].get<std::string>().substr(0, 5), "Name:");
}

TEST_F(AnalyticsTest, keys_from_the_settings_are_never_written_to_the_log_or_the_event_files) {
    SdkSettings settings;
    settings.analyticsKeys["design"] = {{"gameKey", "GAMEKEY-5f1c"}, {"secretKey", "SECRET-9a7e"}};
    LogCapture log;
    const LogLevel threshold = Log::threshold();
    // Lowers the threshold so that debug lines are captured as well; a key must not show up even
    // there. It is set before configure(), because reading the keys is one of the moments when
    // they could be logged.
    Log::setThreshold(LogLevel::Debug);
    configure(settings);
    Services::analytics("design").logEvent("Upgraded:Muzzle:Falcon");
    Log::setThreshold(threshold);
    const std::string written = io::readText(folder.path() / "analytics-design.jsonl").value_or("");
    // Without this check an event that was never written would pass the search for the keys.
    EXPECT_FALSE(written.empty());
    for (const char* secret : {"GAMEKEY-5f1c", "SECRET-9a7e"}) {
        EXPECT_FALSE(log.contains(secret));
        EXPECT_EQ(written.find(secret), std::string::npos);
    }
}

}  // namespace
}  // namespace engine::sdk
