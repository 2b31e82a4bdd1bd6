/*
 * Tests how the settings of the outside services are read from JSON. parse() takes the text and a
 * name to use in messages, load() takes a path, and both give usable settings even when the input
 * is bad. A single wrong value falls back to its own default with a warning, while an unreadable
 * text gives all defaults with an error. The last test reads the settings file that ships with the
 * game.
 */
#include "engine/sdk/sdk_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/log.h"

namespace engine::sdk {
namespace {

TEST(SdkSettings, reads_every_setting_of_the_file) {
    SdkSettings s = SdkSettings::parse(R"({
        "ads": {"interstitialAdUnitId": "i-unit", "rewardedAdUnitId": "r-unit",
                "testDeviceIds": ["dev-a"], "initialiseSeconds": 1, "loadSeconds": 4.5, "failLoads": true,
                "interstitialSeconds": 6, "rewardedSeconds": 20, "rewardedCompletes": false,
                "rewardedCloseAfterSeconds": 2},
        "analytics": {"design": {"gameKey": "g", "secretKey": "s"}},
        "cloudPlatform": {"available": false},
        "gameServices": {"leaderboardId": "board", "playerName": "Ana", "signInSucceeds": false},
        "countryLookupUrl": "http://127.0.0.1:1/geo",
        "connectivityCheckUrl": "http://127.0.0.1:1/",
        "links": {"storePage": "https://store.example/app", "privacyPolicy": "https://store.example/privacy"}
    })",
                                       "settings.json");
    EXPECT_EQ(s.ads.interstitialAdUnitId, "i-unit");
    EXPECT_EQ(s.ads.rewardedAdUnitId, "r-unit");
    EXPECT_EQ(s.ads.testDeviceIds, std::vector<std::string>{"dev-a"});
    // The file has a whole number here and a fraction for loadSeconds; both are accepted as
    // seconds.
    EXPECT_FLOAT_EQ(s.ads.initialiseSeconds, 1.0f);
    EXPECT_FLOAT_EQ(s.ads.loadSeconds, 4.5f);
    EXPECT_TRUE(s.ads.failLoads);
    EXPECT_FLOAT_EQ(s.ads.interstitialSeconds, 6.0f);
    EXPECT_FLOAT_EQ(s.ads.rewardedSeconds, 20.0f);
    EXPECT_FALSE(s.ads.rewardedCompletes);
    EXPECT_FLOAT_EQ(s.ads.rewardedCloseAfterSeconds, 2.0f);
    // at() throws if a name is missing, so a back end or key that was dropped fails the test
    // instead of comparing with an empty text.
    EXPECT_EQ(s.analyticsKeys.at("design").at("secretKey"), "s");
    EXPECT_FALSE(s.cloudPlatformAvailable);
    EXPECT_EQ(s.gameServices.leaderboardId, "board");
    EXPECT_EQ(s.gameServices.playerName, "Ana");
    EXPECT_FALSE(s.gameServices.signInSucceeds);
    EXPECT_EQ(s.countryLookupUrl, "http://127.0.0.1:1/geo");
    EXPECT_EQ(s.connectivityCheckUrl, "http://127.0.0.1:1/");
    EXPECT_EQ(s.link("privacyPolicy"), "https://store.example/privacy");
    // An unknown link gives an empty text, not an error, so callers have to check for it.
    EXPECT_EQ(s.link("missing"), "");
}

TEST(SdkSettings, a_value_of_the_wrong_kind_keeps_its_default_and_is_named_without_its_value) {
    LogCapture log;
    // Each value has a plausible but wrong type: text for a number, the number 1 for a yes or no,
    // a number for a key, a list for an address. None of them is converted; 1 does not count as
    // true.
    SdkSettings s = SdkSettings::parse(
        R"({"ads": {"loadSeconds": "soon", "failLoads": 1}, "analytics": {"design": {"secretKey": 12345678}},
            "countryLookupUrl": ["x"]})",
        "settings.json");
    // Compared with a default-constructed object, not with a fixed number, so the test still holds
    // when the default is changed.
    EXPECT_FLOAT_EQ(s.ads.loadSeconds, AdSettings{}.loadSeconds);
    EXPECT_FALSE(s.ads.failLoads);
    EXPECT_TRUE(s.countryLookupUrl.empty());
    // The message gives the full path of the setting, with dots between the levels, so it can be
    // found in the file.
    EXPECT_TRUE(log.has(LogLevel::Warning,
                        "settings.json: \"ads.loadSeconds\" should be a number; the default is used"));
    EXPECT_TRUE(
        log.has(LogLevel::Warning,
                "settings.json: \"analytics.design.secretKey\" should be a text; the default is used"));
    // The rejected value belongs to a secret key, so the warning may name the setting but must not
    // quote what was in it.
    EXPECT_FALSE(log.contains("12345678"));
}

TEST(SdkSettings, a_broken_or_missing_file_gives_the_defaults_with_an_error) {
    LogCapture log;
    // The text is not valid JSON. No exception reaches the caller; the error in the log is the
    // sign that defaults are in use.
    SdkSettings broken = SdkSettings::parse("{ads:", "settings.json");
    EXPECT_TRUE(broken.countryLookupUrl.empty());
    EXPECT_TRUE(log.has(LogLevel::Error,
                        "settings.json: not a JSON object; the outside services use their defaults"));

    SdkSettings missing = SdkSettings::load("/nonexistent/settings.json");
    // Sign-in succeeds by default, so true here shows that the defaults were returned.
    EXPECT_TRUE(missing.gameServices.signInSucceeds);
    EXPECT_TRUE(log.contains("Service settings /nonexistent/settings.json not found"));
}

TEST(SdkSettings, the_shipped_settings_file_reads_cleanly_and_has_no_country_lookup_address) {
    LogCapture log;
    SdkSettings s = SdkSettings::load(std::filesystem::path(STILLSHOT_ASSETS) / "settings.json");
    // Any line at Warning or above fails the test and is printed with its text. The comparison
    // relies on the log levels being declared in rising order of severity.
    for (const LogLine& line : log.lines()) {
        EXPECT_LT(line.level, LogLevel::Warning) << line.text;
    }
    // An empty address makes the country lookup answer without a location, so the shipped file
    // must leave it empty. The settings checked below have to be filled in.
    EXPECT_TRUE(s.countryLookupUrl.empty());
    EXPECT_FALSE(s.ads.interstitialAdUnitId.empty());
    EXPECT_FALSE(s.ads.rewardedAdUnitId.empty());
    EXPECT_FALSE(s.gameServices.leaderboardId.empty());
    EXPECT_FALSE(s.link("storePage").empty());
    EXPECT_FALSE(s.link("privacyPolicy").empty());
}

}  // namespace
}  // namespace engine::sdk
